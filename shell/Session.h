#pragma once
// What the login and the database switch share: where a database is reached,
// the first rows an empty database gets, and the login context read from the
// data module's queries after a connection.

#include "platform/fb/Fb.h"

#include <QString>

namespace kv {

class DataQuery;
class TfrmDmDac;

namespace oturum {

/// A database name as the user gave it, reduced to a bare file name: path
/// separators, drive colons, ".." and control characters removed, trimmed.
QString guvenliAd(const QString &ad);

/// ProgramYolu + "DATALAR/" + the name.
QString yerelYol(const QString &ad);
/// A database file of this PC (the embedded engine).
fb::ConnectParams yerelBaglanti(const QString &ad);
/// The login's terminal connection: the address + "/3050:" + the path below
/// ProgramYolu (the server keeps the programs in the same folder). An address
/// that already names a port ("host/port") keeps it.
fb::ConnectParams terminalBaglanti(const QString &adres, const QString &ad);
/// The database switch's server connection: the address + ":" + the same path
/// (the server's default port 3050, or the port the address names).
fb::ConnectParams sunucuBaglanti(const QString &adres, const QString &ad);

/// Opens a named query when it has a statement, binding KID (the signed-in
/// user's ID) where the statement asks for it. Throws fb::Error.
void sorguAc(DataQuery &q);

/// The first rows of an empty database, each table on its own and only when it
/// holds no row at all: the period "1.Dönem" of the current year, the user
/// "Admin" of type "Yönetici" without password, the default cash box. Each is
/// committed by itself; a failed one is rolled back and not reported.
void ilkKayitlariOlustur(TfrmDmDac &dm);

/// After a successful sign-in: a password the user's row still holds as it was
/// typed (written by an earlier database) is replaced by its hashed form in
/// both password columns. An empty password stays empty. A failure is silent;
/// the next sign-in tries again.
void sifreyiOzeteCevir(qint64 kullaniciId, const QString &kayitli, const QString &girilen);

/// Reopens QryTasvel (the "Aktif" periods) and fills AktifDonemID, DonemBaslama,
/// DonemBitis and DonemGunSayisi from its first row (cleared when there is none).
void aktifDonemiOku(TfrmDmDac &dm);
/// Fills the period values from the already open QryTasvel.
void donemDegerleriniAl(TfrmDmDac &dm);

/// Opens the client, cash box, bank account and operation-name lookups and the
/// two default queries, and sets VarsayilanKasaID and VarsayilanHesapID (0 when
/// there is no default row). The client lookup, the largest, is left as it is
/// when it is open already. Throws fb::Error.
void aramaSorgulariniAc(TfrmDmDac &dm, bool islemAdlari = true);

} // namespace oturum
} // namespace kv
