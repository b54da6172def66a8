#pragma once
// The data module of the new-period creator: one connection to the database of
// the previous period, which is only read, and one to the new database, which
// every write of the carry-over goes to. Both are closed at start; each is
// opened by choosing a file of DATALAR in its combo box, and moves to another
// file when another is chosen.

#include "platform/fb/Fb.h"

#include <QString>

namespace kv::tasvel {

class TfrmDm
{
public:
    explicit TfrmDm(const QString &programYolu);
    ~TfrmDm();
    TfrmDm(const TfrmDm &) = delete;
    TfrmDm &operator=(const TfrmDm &) = delete;

    /// The program folder's DATALAR + the name with blanks trimmed.
    QString yol(const QString &ad) const;
    /// A file of DATALAR through the embedded engine, as SYSDBA with the
    /// administrator password of the settings.
    fb::ConnectParams baglanti(const QString &ad) const;

    /// Opens the named file on the old or the new connection. False when that
    /// failed; the connection is closed then.
    bool eskiAc(const QString &ad);
    bool yeniAc(const QString &ad);

    /// The name each connection holds open; empty while it is closed.
    QString eskiAd() const { return FDConnectionEski.isOpen() ? m_eskiAd : QString(); }
    QString yeniAd() const { return FDConnectionYeni.isOpen() ? m_yeniAd : QString(); }

    /// True when one of the two connections holds this file open.
    bool acikMi(const QString &dosya) const;

    QString programYolu() const { return m_programYolu; }

    fb::Connection FDConnectionEski;
    fb::Transaction FDTransactionEski1{FDConnectionEski};
    fb::Connection FDConnectionYeni;
    fb::Transaction FDTransactionYeni1{FDConnectionYeni};

private:
    bool ac(fb::Connection &c, const QString &ad, QString &acikAd);
    QString m_programYolu;
    QString m_eskiAd, m_yeniAd;
};

extern TfrmDm *frmDm;

} // namespace kv::tasvel
