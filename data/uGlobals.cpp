/*
 * Holds the process-wide login, period and working values as plain variables, with no locking and
 * no signal when one changes. setProgramYolu derives the two folders from one root, and
 * clearLoginContext resets the user and period values while the folders and the database name
 * stay.
 */
#include "data/uGlobals.h"

#include "data/KodDegerleri.h"

#include <QDir>

namespace kv {

QString AktifKullaniciAdi;
QString AktifKullaniciTuru;
int AktifKullaniciID = 0;
int AktifDonemID = 0;
QDate DonemBaslama;
QDate DonemBitis;
int DonemGunSayisi = 0;
QString AktifVeriTabani;
QString AktifPcTipi;
qint64 VarsayilanKasaID = 0;
qint64 VarsayilanHesapID = 0;

QString ProgramYolu;
QString GridAyarYolu;
QString PdfYolu;

bool DuzenlemeModu = false;
QDateTime KontrolTarihi;
unsigned short TarihYil = 0, TarihAy = 0, TarihGun = 0;
int MesajCevabi = 0;
bool SadeceBorclar = false;
bool WhatsAppGonderiliyor = false;

QDate KesinBaslama;
QDate KesinBitis;
QString KesinDurum;

void setProgramYolu(const QString &folder)
{
    ProgramYolu = folder;
    // "C:/KV" and "C:/KV/" both end as "C:/KV/", so the folder names below can simply be appended.
    if (!ProgramYolu.endsWith(QLatin1Char('/')))
        ProgramYolu += QLatin1Char('/');
    GridAyarYolu = ProgramYolu + QStringLiteral("KV_iniDosyalar/");
    PdfYolu = ProgramYolu + QStringLiteral("Pdf_Export/");
    QDir().mkpath(GridAyarYolu);
    QDir().mkpath(PdfYolu);
}

// Both tests are exact apart from surrounding blanks; after clearLoginContext the type is empty.
bool yoneticiMi() { return AktifKullaniciTuru.trimmed() == kullaniciTuru::yonetici(); }
bool misafirMi() { return AktifKullaniciTuru.trimmed() == kullaniciTuru::misafir(); }

void clearLoginContext()
{
    AktifKullaniciAdi.clear();
    AktifKullaniciTuru.clear();
    AktifKullaniciID = 0;
    AktifDonemID = 0;
    DonemBaslama = QDate();
    DonemBitis = QDate();
    DonemGunSayisi = 0;
    VarsayilanKasaID = 0;
    VarsayilanHesapID = 0;
}

} // namespace kv
