#pragma once
// The login context and the working globals of the main program. The login
// and the database switch write the context; every other window only reads it.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kv {

// Login context
extern QString AktifKullaniciAdi;
extern QString AktifKullaniciTuru;
extern int AktifKullaniciID;
extern int AktifDonemID;
extern QDate DonemBaslama;
extern QDate DonemBitis;
extern int DonemGunSayisi;
extern QString AktifVeriTabani;
extern QString AktifPcTipi;
extern qint64 VarsayilanKasaID;
extern qint64 VarsayilanHesapID;

// Folders, each with a trailing separator
extern QString ProgramYolu;
extern QString GridAyarYolu; ///< ProgramYolu + "KV_iniDosyalar/"
extern QString PdfYolu;      ///< ProgramYolu + "Pdf_Export/"

// Working globals shared by the save and delete handlers
extern bool DuzenlemeModu;
extern QDateTime KontrolTarihi;
extern unsigned short TarihYil, TarihAy, TarihGun;
extern int MesajCevabi;
extern bool SadeceBorclar;
extern bool WhatsAppGonderiliyor;

// The lock row as the lock-date guard last read it
extern QDate KesinBaslama;
extern QDate KesinBitis;
extern QString KesinDurum;

/// Sets ProgramYolu and the two folders below it (and creates them).
void setProgramYolu(const QString &folder);

/// True for the administrator type "Yönetici" (trimmed).
bool yoneticiMi();
/// True for the guest type "Misafir" (trimmed).
bool misafirMi();

/// Clears the user and period values (before a new sign-in).
void clearLoginContext();

} // namespace kv
