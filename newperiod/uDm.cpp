/*
 * Turns a name chosen from DATALAR into connection parameters and opens it on the old or the new
 * connection. Both openings go through ac, which also remembers the name that eskiAd and yeniAd
 * report.
 */
#include "newperiod/uDm.h"

#include "data/Ayarlar.h"

#include <QFileInfo>

namespace kv::tasvel {

TfrmDm *frmDm = nullptr;

TfrmDm::TfrmDm(const QString &programYolu) : m_programYolu(programYolu)
{
    if (!m_programYolu.isEmpty() && !m_programYolu.endsWith(QLatin1Char('/')))
        m_programYolu += QLatin1Char('/');
    frmDm = this;
}

TfrmDm::~TfrmDm()
{
    FDConnectionEski.close();
    FDConnectionYeni.close();
    if (frmDm == this)
        frmDm = nullptr;
}

QString TfrmDm::yol(const QString &ad) const
{
    return m_programYolu + QStringLiteral("DATALAR/") + ad.trimmed();
}

fb::ConnectParams TfrmDm::baglanti(const QString &ad) const
{
    fb::ConnectParams p;
    p.database = yol(ad);
    p.password = Ayarlar::veriTabaniSifresi(m_programYolu);
    p.embedded = true;
    return p;
}

bool TfrmDm::ac(fb::Connection &c, const QString &ad, QString &acikAd)
{
    // Set even if the opening fails; eskiAd and yeniAd hide it while the connection is closed.
    acikAd = ad.trimmed();
    try {
        c.open(baglanti(ad));
        return true;
    } catch (const fb::Error &) {
        c.close();
        return false;
    }
}

bool TfrmDm::eskiAc(const QString &ad) { return ac(FDConnectionEski, ad, m_eskiAd); }
bool TfrmDm::yeniAc(const QString &ad) { return ac(FDConnectionYeni, ad, m_yeniAd); }

bool TfrmDm::acikMi(const QString &dosya) const
{
    // Canonical paths make links and relative spellings of one file compare equal. A missing file
    // gives an empty path and counts as not open.
    const QString hedef = QFileInfo(dosya).canonicalFilePath();
    if (hedef.isEmpty())
        return false;
    for (const fb::Connection *c : {&FDConnectionEski, &FDConnectionYeni})
        if (c->isOpen() && QFileInfo(c->params().database).canonicalFilePath() == hedef)
            return true;
    return false;
}

} // namespace kv::tasvel
