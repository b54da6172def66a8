// The template database: every table and column as the programs (and the
// new-period copy by column position) expect them, ID assignment, the template
// rows, Turkish case rules and the unique codes that keep concurrent saves apart.

#include "platform/AppEnv.h"
#include "platform/fb/Fb.h"

#include "TestEnv.h"
#include "TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the four save and edit columns as one block so the table lists below can append them. It
// is not always the tail of a table: TBLKASAKAYIT and TBLBNKHESAPKAYIT place KULLANICIID after it.
QStringList audit()
{
    return {u"SAVEUSER VARCHAR(50)"_s, u"SAVEDATE TIMESTAMP"_s, u"EDITUSER VARCHAR(50)"_s,
            u"EDITDATE TIMESTAMP"_s};
}

// The number becomes a suffix on all six names, so bankFields(1) yields BANKAADI1 to SWIFTKODU1.
// Tables with two bank accounts add the results for 1 and 2, in that order.
QStringList bankFields(int n)
{
    const QString i = QString::number(n);
    return {u"BANKAADI"_s + i + u" VARCHAR(30)"_s, u"SUBEADI"_s + i + u" VARCHAR(30)"_s,
            u"SUBEKOD"_s + i + u" VARCHAR(20)"_s,  u"HESAPNO"_s + i + u" VARCHAR(20)"_s,
            u"IBANNO"_s + i + u" VARCHAR(30)"_s,   u"SWIFTKODU"_s + i + u" VARCHAR(30)"_s};
}

// Columns of the three movement tables; kasa/banka add their own key columns.
QStringList movement(const QStringList &keys, bool bank)
{
    QStringList c = {u"ID BIGINT NOT NULL"_s};
    // The key columns sit directly after ID, in the order the caller passes them, because
    // columns() compares by physical position.
    c += keys;
    c += {u"DNMID INTEGER"_s, u"HRKKOD VARCHAR(20)"_s, u"MODULID BIGINT"_s, u"MODULADI VARCHAR(20)"_s,
          u"ISLEMADI VARCHAR(50)"_s, u"EVRAKNO VARCHAR(30)"_s, u"TARIH DATE"_s, u"SAAT TIME"_s,
          u"ISLEMAYI VARCHAR(10)"_s, u"BORC DOUBLE PRECISION"_s, u"ALACAK DOUBLE PRECISION"_s,
          u"VADESI DATE"_s, u"VADEDRM VARCHAR(5)"_s, u"DOVIZ VARCHAR(20)"_s,
          u"DOVIZBRFIYAT DOUBLE PRECISION"_s, u"ACIKLAMA VARCHAR(300)"_s, u"ISLEMTIPI VARCHAR(30)"_s,
          u"GCKOD VARCHAR(1)"_s};
    // The two bank columns belong between GCKOD and YILTOPLU. Appending them at the end would
    // describe the same set of columns but fail the ordered comparison.
    if (bank)
        c += {u"KESORAN DOUBLE PRECISION"_s, u"KESTUTAR DOUBLE PRECISION"_s};
    c += {u"YILTOPLU VARCHAR(10)"_s, u"CARITOPLU VARCHAR(20)"_s, u"ILGILINOT VARCHAR(300)"_s};
    return c + audit();
}

// Cheques and notes share one layout apart from the number column, the status column and BANKAADI,
// which cheques alone have. That makes 20 columns for a cheque and 19 for a note, and neither has
// the audit block.
QStringList chequeOrNote(bool cheque)
{
    QStringList c = {u"ID BIGINT NOT NULL"_s, cheque ? u"CEKNO VARCHAR(20)"_s : u"SENETNO VARCHAR(20)"_s,
                     u"ACIKLAMA VARCHAR(100)"_s, u"ASILCIRO VARCHAR(5)"_s, u"ASILBORCLU VARCHAR(100)"_s,
                     u"VADETARIHI DATE"_s};
    if (cheque)
        c << u"BANKAADI VARCHAR(30)"_s;
    c += {u"TUTAR DOUBLE PRECISION"_s, u"DOVIZ VARCHAR(10)"_s, u"ALCARIID BIGINT"_s, u"ALCARITARIH DATE"_s,
          u"ALCARISAAT TIME"_s, u"VERCARIID BIGINT"_s, u"VERCARITARIH DATE"_s, u"VERCARISAAT TIME"_s,
          u"TAHKASAID BIGINT"_s, u"TAHHESAPID BIGINT"_s,
          cheque ? u"CEKINDURUMU VARCHAR(10)"_s : u"SENEDINDRM VARCHAR(10)"_s, u"DEVIR VARCHAR(5)"_s,
          u"TIPI VARCHAR(10)"_s};
    return c;
}

// The caller passes the name column complete with its type, since its spelling cannot be derived
// from the table name: TBLCARITIPI has CARITPI.
QStringList definition(const QString &nameColumn)
{
    return QStringList{u"ID INTEGER NOT NULL"_s, nameColumn} + audit();
}

// Every table of the company database with its columns in physical order.
const QList<QPair<QString, QStringList>> &expectedTables()
{
    // Built once on the first call and handed out by reference. Each string must match, character
    // for character, what columns() assembles from the system tables: name, typeText() result,
    // then NOT NULL where it applies. Four tests loop over this list, so a new table added here is
    // also checked for starting empty and for ID assignment.
    static const QList<QPair<QString, QStringList>> t = {
        {u"TBLCARIKAYIT"_s,
         QStringList{u"ID BIGINT NOT NULL"_s, u"CARIKOD VARCHAR(20)"_s, u"DOSYANO VARCHAR(20)"_s,
                     u"BASLAMATARIHI DATE"_s, u"UNVANSIRKET VARCHAR(100)"_s, u"ADISOYADI VARCHAR(50)"_s,
                     u"CARITIPI VARCHAR(20)"_s, u"DEFTERTIPI VARCHAR(20)"_s, u"KAYITDURUMU VARCHAR(20)"_s,
                     u"GRUBU VARCHAR(20)"_s, u"CALISMADRM VARCHAR(20)"_s, u"ISTELEFON VARCHAR(20)"_s,
                     u"FAXTELEFON VARCHAR(20)"_s, u"CEPTEL1 VARCHAR(20)"_s, u"CEPTEL2 VARCHAR(20)"_s,
                     u"EMAIL VARCHAR(50)"_s, u"WEBADRES VARCHAR(50)"_s, u"VERGIDAIRE VARCHAR(20)"_s,
                     u"VERGINO VARCHAR(20)"_s, u"BAKIYELIMITTL DOUBLE PRECISION"_s,
                     u"BAKIYELIMITDOLAR DOUBLE PRECISION"_s, u"BAKIYELIMITEURO DOUBLE PRECISION"_s,
                     u"IKMADRES VARCHAR(100)"_s, u"ISADRES VARCHAR(100)"_s, u"FATURAADRESI VARCHAR(100)"_s,
                     u"IRSALIYEADRES VARCHAR(100)"_s, u"IL VARCHAR(20)"_s, u"ILCE VARCHAR(20)"_s,
                     u"ILGILINOT VARCHAR(300)"_s}
             + bankFields(1) + bankFields(2)
             + QStringList{u"AYLIKMUHUCRET DOUBLE PRECISION"_s, u"DOVIZ VARCHAR(20)"_s} + audit()},
        {u"TBLCARIHAR"_s, movement({u"CARIID BIGINT"_s}, false)},
        {u"TBLKASAHAR"_s, movement({u"KASAID BIGINT"_s, u"CARIID BIGINT"_s, u"HESAPID BIGINT"_s}, false)},
        {u"TBLBNKHESAPHAR"_s, movement({u"HESAPID BIGINT"_s, u"CARIID BIGINT"_s}, true)},
        {u"TBLKASAKAYIT"_s,
         QStringList{u"ID BIGINT NOT NULL"_s, u"KASAKOD VARCHAR(20)"_s, u"KASAADI VARCHAR(20)"_s,
                     u"ACIKLAMA VARCHAR(50)"_s, u"KAYITDURUM VARCHAR(20)"_s}
             + audit() + QStringList{u"KULLANICIID INTEGER"_s}},
        {u"TBLBANKAKAYIT"_s,
         QStringList{u"ID BIGINT NOT NULL"_s, u"BNKKOD VARCHAR(20)"_s, u"BANKAADI VARCHAR(20)"_s,
                     u"SUBEADI VARCHAR(20)"_s, u"SUBEKODU VARCHAR(20)"_s, u"TELEFON1 VARCHAR(20)"_s,
                     u"MUSSORUMLU VARCHAR(30)"_s, u"SORUMLUCEPTEL VARCHAR(20)"_s}
             + audit()},
        {u"TBLBNKHESAPKAYIT"_s,
         QStringList{u"ID BIGINT NOT NULL"_s, u"HSPKOD VARCHAR(20)"_s, u"BANKAADI VARCHAR(30)"_s,
                     u"SUBEADI VARCHAR(20)"_s, u"SUBEKODU VARCHAR(20)"_s, u"HESAPADI VARCHAR(20)"_s,
                     u"HESAPNO VARCHAR(20)"_s, u"IBANNO VARCHAR(30)"_s, u"SWIFTKODU VARCHAR(30)"_s,
                     u"KESORAN DOUBLE PRECISION"_s, u"ILGILINOT VARCHAR(100)"_s, u"KAYITDURUM VARCHAR(20)"_s}
             + audit() + QStringList{u"KULLANICIID INTEGER"_s}},
        {u"TBLCEKLER"_s, chequeOrNote(true)},
        {u"TBLSENETLER"_s, chequeOrNote(false)},
        {u"TBLISLEMADITNM"_s,
         {u"ID INTEGER NOT NULL"_s, u"ISLEMADI VARCHAR(50)"_s, u"ACIKLAMA VARCHAR(100)"_s, u"TURU VARCHAR(20)"_s}},
        {u"TBLCARITIPI"_s, definition(u"CARITPI VARCHAR(20)"_s)},
        {u"TBLDEFTERTIPI"_s, definition(u"DEFTERTIPI VARCHAR(20)"_s)},
        {u"TBLCARICALDRM"_s, definition(u"CALISMADRM VARCHAR(20)"_s)},
        {u"TBLNOTTURU"_s, definition(u"TURADI VARCHAR(30)"_s)},
        {u"TBLPARABIRIM"_s,
         QStringList{u"ID INTEGER NOT NULL"_s, u"PARAADI VARCHAR(20)"_s, u"SEMBOLU VARCHAR(10)"_s,
                     u"ALISFIYAT DOUBLE PRECISION"_s, u"SATISFIYAT DOUBLE PRECISION"_s,
                     u"KAYITDURUM VARCHAR(10)"_s}
             + audit()},
        {u"TBLKULLKAYIT"_s,
         QStringList{u"ID INTEGER NOT NULL"_s, u"ADI VARCHAR(20)"_s, u"SOYADI VARCHAR(30)"_s,
                     u"UNVANI VARCHAR(50)"_s, u"EMAIL VARCHAR(100)"_s, u"TELEFON VARCHAR(20)"_s,
                     u"KULLANICIADI VARCHAR(50) NOT NULL"_s, u"SIFRE VARCHAR(200)"_s,
                     u"SIFRETEKRAR VARCHAR(200)"_s, u"TURU VARCHAR(10) NOT NULL"_s,
                     u"ACIKLAMA VARCHAR(300)"_s}
             + audit()},
        {u"TBLCKBCSSFDNM"_s,
         {u"ID INTEGER NOT NULL"_s, u"BASLAMA DATE"_s, u"BITIS DATE"_s, u"ACIKLAMA VARCHAR(50)"_s,
          u"DURUM VARCHAR(5)"_s}},
        {u"TBLKESINLESTIR"_s,
         {u"ID INTEGER NOT NULL"_s, u"BASLAMATARIH DATE"_s, u"BITISTARIH DATE"_s, u"DURUM VARCHAR(10)"_s}},
        {u"TBLSIRADRESBIL"_s,
         QStringList{u"ID INTEGER NOT NULL"_s, u"SIRKETADI VARCHAR(100)"_s, u"ADRES VARCHAR(100)"_s,
                     u"WEBADRES VARCHAR(50)"_s, u"EMAIL VARCHAR(50)"_s, u"TELEFON VARCHAR(15)"_s,
                     u"FAX VARCHAR(15)"_s, u"CEP1 VARCHAR(15)"_s, u"CEP2 VARCHAR(15)"_s,
                     u"VERGIDAIRE VARCHAR(20)"_s, u"VERGINO VARCHAR(20)"_s, u"AMPLEM BLOB"_s}
             + bankFields(1) + bankFields(2)},
        {u"TBLNOTTAKIP"_s,
         QStringList{u"ID BIGINT NOT NULL"_s, u"DNMID INTEGER"_s, u"TARIH DATE"_s, u"NOTTURU VARCHAR(30)"_s,
                     u"NOTBASLIGI VARCHAR(100)"_s, u"BASNOTU VARCHAR(300)"_s, u"TALEPNOTU VARCHAR(300)"_s,
                     u"SONUCNOTU VARCHAR(300)"_s, u"NOTSURESI DATE"_s, u"TELEFON1 VARCHAR(20)"_s,
                     u"TELEFON2 VARCHAR(20)"_s, u"NOTDURUM VARCHAR(20)"_s}
             + audit()},
        {u"TBLSERMESMAK"_s,
         QStringList{u"ID BIGINT NOT NULL"_s, u"CARIID BIGINT"_s, u"DNMID INTEGER"_s, u"MKOD VARCHAR(20)"_s,
                     u"TARIH DATE"_s, u"SAAT TIME"_s, u"ISLEMAYI VARCHAR(10)"_s, u"MAKBUZNO VARCHAR(20)"_s,
                     u"BRUTUCRET DOUBLE PRECISION"_s, u"KDVORANI DOUBLE PRECISION"_s,
                     u"KDVTUTAR DOUBLE PRECISION"_s, u"TOPLAMUCRET DOUBLE PRECISION"_s,
                     u"STOPAJORANI DOUBLE PRECISION"_s, u"STOPAJTUTAR DOUBLE PRECISION"_s,
                     u"KESINTIYEKUN DOUBLE PRECISION"_s, u"NETUCRET DOUBLE PRECISION"_s,
                     u"YAZIYLANETUCRET VARCHAR(300)"_s, u"ADISOYADI VARCHAR(300)"_s, u"ADRES VARCHAR(300)"_s,
                     u"VERGIDAIRESI VARCHAR(30)"_s, u"VNOHESNOTC VARCHAR(30)"_s, u"ILGILINOT VARCHAR(300)"_s}
             + audit()},
        {u"TBLDELMIRA"_s,
         {u"ID INTEGER NOT NULL"_s, u"CARIID INTEGER NOT NULL"_s, u"ISLEMTARIHI DATE NOT NULL"_s,
          u"ISLEMADIID INTEGER NOT NULL"_s, u"TUTAR DOUBLE PRECISION NOT NULL"_s, u"VADE DATE"_s}},
    };
    return t;
}

const QStringList &namedGeneratorTables()
{
    // Tables whose generator must be called GEN_<table>_ID. The tests look these up by name and
    // check that the table's IDs really come from them; for the other tables only the returned IDs
    // are checked.
    static const QStringList t = {u"TBLCARIKAYIT"_s, u"TBLDEFTERTIPI"_s, u"TBLKASAKAYIT"_s,
                                  u"TBLBNKHESAPKAYIT"_s, u"TBLBANKAKAYIT"_s, u"TBLISLEMADITNM"_s,
                                  u"TBLKULLKAYIT"_s, u"TBLNOTTAKIP"_s, u"TBLCEKLER"_s, u"TBLSENETLER"_s};
    return t;
}

// A row that satisfies the table's NOT NULL columns.
QString minimalInsert(const QString &table, int n = 1)
{
    // The number n matters for this table alone: n = 1 inserts user u1 and n = 2 inserts u2, so
    // two calls in one test do not collide.
    if (table == u"TBLKULLKAYIT"_s) // user names are unique
        return u"INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('u%1', 'Misafir') RETURNING ID"_s.arg(n);
    // TUTAR is NOT NULL yet deliberately left out. The insert works only if the database supplies
    // a default, and RETURNING hands that value back for insertReturnsId() to check.
    if (table == u"TBLDELMIRA"_s)
        return u"INSERT INTO TBLDELMIRA (CARIID, ISLEMTARIHI, ISLEMADIID) VALUES (1, DATE '2025-06-01', 1) RETURNING ID, TUTAR"_s;
    // Relies on ID being filled in by the database and on the remaining columns accepting null.
    // The table name is joined into the text because an identifier cannot be a bound parameter.
    return u"INSERT INTO "_s + table + u" DEFAULT VALUES RETURNING ID"_s;
}

// Turns the type codes of RDB$FIELDS into the notation used by expectedTables(). The length is in
// characters, not bytes: type 37 with length 20 gives VARCHAR(20).
QString typeText(int type, int subType, int length, int scale)
{
    switch (type) {
    // A scaled integer is how the database stores NUMERIC. No expected column uses that type, so a
    // column changed to it shows up as a mismatch.
    case 8: return scale ? u"NUMERIC"_s : u"INTEGER"_s;
    case 16: return (scale || subType) ? u"NUMERIC"_s : u"BIGINT"_s;
    case 27: return u"DOUBLE PRECISION"_s;
    case 12: return u"DATE"_s;
    case 13: return u"TIME"_s;
    case 35: return u"TIMESTAMP"_s;
    case 37: return u"VARCHAR(%1)"_s.arg(length);
    case 14: return u"CHAR(%1)"_s.arg(length);
    // Only subtype 0 prints as plain BLOB, which is what AMPLEM expects. A text blob would come
    // out as BLOB SUB_TYPE 1 and fail the comparison.
    case 261: return subType == 0 ? u"BLOB"_s : u"BLOB SUB_TYPE %1"_s.arg(subType);
    // An unlisted type still yields readable text, for example TYPE23, so the comparison fails and
    // shows the code.
    default: return u"TYPE%1"_s.arg(type);
    }
}

} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around each test and each row of its
// _data function. Every such run therefore has its own database file, connection and transaction,
// and the tests do not depend on their order.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exactlyTheTables();
    void columns_data();
    void columns();
    void generatorsAndTemplateRows();
    void insertReturnsId();
    void explicitIdAndSetGenerator();
    void turkishUpperCase();
    void uniqueCodes_data();
    void uniqueCodes();
    void transferNumbers();
    void oneLockRowAndOneUserPerName_data();
    void oneLockRowAndOneUserPerName();
    void codeHeldByUncommittedSave();
    void textLimits_data();
    void textLimits();

private:
    QString openCopy(const QString &name);

    // Qt replaces the XXXXXX with a unique suffix and deletes the directory when this object is
    // destroyed. The path is built during construction, before initTestCase() has run.
    QTemporaryDir m_dir{kvtest::testBase() + u"schema-XXXXXX"_s};
    QString m_path;
    // Declared before m_tr so that implicit destruction, which runs in reverse, also drops the
    // transaction before the connection it was built on.
    std::unique_ptr<fb::Connection> m_conn;
    std::unique_ptr<fb::Transaction> m_tr;
};

// Despite the name this opens no connection: it copies the template into the temporary directory
// and returns the path, or an empty string if the copy fails.
QString TestSchema::openCopy(const QString &name)
{
    const QString programDir = qEnvironmentVariable("KV_TEST_PROGRAM_DIR");
    const QString path = m_dir.filePath(name);
    // QFile::copy() refuses to overwrite, and each test uses the same file name. The result is
    // ignored because the file does not exist the first time; a leftover that could not be removed
    // makes the copy below fail.
    QFile::remove(path);
    if (!QFile::copy(QDir(programDir).filePath(u"VL_KV_Sablon.FDB"_s), path))
        return QString();
    // QFile::copy() carries over the permissions of the source, so a read-only template would give
    // a database the tests cannot write to.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TestSchema::initTestCase()
{
    const QString programDir = qEnvironmentVariable("KV_TEST_PROGRAM_DIR");
    // A failure here stops the whole run, so a missing setting or template is reported once
    // instead of by every test.
    QVERIFY2(!programDir.isEmpty(), "KV_TEST_PROGRAM_DIR is not set");
    QVERIFY(QFile::exists(QDir(programDir).filePath(u"VL_KV_Sablon.FDB"_s)));
    QVERIFY(m_dir.isValid());
    kvtest::useTestRoot();
}

void TestSchema::init()
{
    // A fresh copy of the template for each test: nothing one test writes
    // reaches another.
    m_path = openCopy(u"schema.fdb"_s);
    QVERIFY(!m_path.isEmpty());
    m_conn = std::make_unique<fb::Connection>();
    fb::ConnectParams p;
    p.database = m_path;
    m_conn->open(p);
    // The transaction refers to the connection, so it can be created only after the connection is
    // open; cleanup() undoes the two in reverse.
    m_tr = std::make_unique<fb::Transaction>(*m_conn);
}

void TestSchema::cleanup()
{
    // The transaction must go while its connection is still open. The null check below covers a
    // run where init() stopped before creating the connection.
    m_tr.reset();
    if (m_conn)
        m_conn->close();
    m_conn.reset();
}

void TestSchema::exactlyTheTables()
{
    // System names are padded with blanks, hence TRIM, and the system flag may be null, hence
    // COALESCE. RDB$RELATIONS lists views as well, so an added user view fails this test just like
    // an extra table.
    fb::Query q(*m_tr, u"SELECT TRIM(RDB$RELATION_NAME) AS N FROM RDB$RELATIONS"
                       " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"_s);
    q.open();
    QStringList actual;
    for (int r = 0; r < q.rowCount(); ++r)
        actual << q.value(r, u"N"_s).toString();
    QStringList expected;
    for (const auto &t : expectedTables())
        expected << t.first;
    // The query returns its names sorted, so the expected list must be sorted too;
    // expectedTables() is not in alphabetical order.
    expected.sort();
    // The fixed count guards the expected list itself: removing a table from both the database and
    // the list would otherwise pass. It has to change together with expectedTables().
    QCOMPARE(expected.size(), 22);
    QCOMPARE(actual, expected);
}

void TestSchema::columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("expected");
    // Each table becomes its own data row named after it, so one wrong table does not hide the
    // results for the others.
    for (const auto &t : expectedTables())
        QTest::newRow(qPrintable(t.first)) << t.first << t.second;
}

void TestSchema::columns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, expected);

    // RDB$RELATION_FIELDS gives a column's name and position, and RDB$FIELDS its type. NOT NULL
    // may be set on either, so the column's flag is read first and then the type's. The character
    // set needs a LEFT JOIN because numeric and date columns have none and would otherwise vanish
    // from the result. Sorting by field position is what turns this into a check of physical
    // order.
    fb::Query q(*m_tr, u"SELECT TRIM(RF.RDB$FIELD_NAME) AS N, F.RDB$FIELD_TYPE AS T,"
                       " COALESCE(F.RDB$FIELD_SUB_TYPE, 0) AS ST, COALESCE(F.RDB$CHARACTER_LENGTH, 0) AS L,"
                       " COALESCE(F.RDB$FIELD_SCALE, 0) AS SC,"
                       " COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) AS NN,"
                       " TRIM(CS.RDB$CHARACTER_SET_NAME) AS CS"
                       " FROM RDB$RELATION_FIELDS RF"
                       " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                       " LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID"
                       " WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION"_s);
    q.bind(u"T"_s, table).open();
    QStringList actual;
    for (int r = 0; r < q.rowCount(); ++r) {
        // Rebuilds one entry in the notation of expectedTables(): CARIKOD with type 37 and length
        // 20 becomes "CARIKOD VARCHAR(20)".
        QString c = q.value(r, u"N"_s).toString() + u' '
                    + typeText(q.value(r, u"T"_s).toInt(), q.value(r, u"ST"_s).toInt(),
                               q.value(r, u"L"_s).toInt(), q.value(r, u"SC"_s).toInt());
        if (q.value(r, u"NN"_s).toInt())
            c += u" NOT NULL"_s;
        // The assembled text does not mention the character set, so it is checked here for each
        // VARCHAR column.
        if (q.value(r, u"T"_s).toInt() == 37)
            QCOMPARE(q.value(r, u"CS"_s).toString(), u"WIN1254"_s);
        actual << c;
    }
    // Comparing whole lists catches a missing, added, renamed or moved column alike.
    QCOMPARE(actual, expected);
}

void TestSchema::generatorsAndTemplateRows()
{
    fb::Query g(*m_tr, u"SELECT TRIM(RDB$GENERATOR_NAME) AS N FROM RDB$GENERATORS"
                       " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"_s);
    g.open();
    QStringList gens;
    for (int r = 0; r < g.rowCount(); ++r)
        gens << g.value(r, u"N"_s).toString();
    // Only presence is tested, so further generators in the database are allowed.
    for (const QString &t : namedGeneratorTables())
        QVERIFY2(gens.contains(u"GEN_"_s + t + u"_ID"_s), qPrintable(t));

    fb::Query cur(*m_tr, u"SELECT ID, PARAADI, SEMBOLU FROM TBLPARABIRIM ORDER BY ID"_s);
    cur.open();
    QCOMPARE(cur.rowCount(), 3);
    const QStringList names = {u"TL"_s, u"DOLAR"_s, u"EURO"_s};
    const QStringList symbols = {u"TL"_s, u"$"_s, u"€"_s};
    for (int r = 0; r < 3; ++r) {
        // The currencies must have IDs 1, 2 and 3 without a gap; insertReturnsId() builds on this
        // when it expects the next one to be 4.
        QCOMPARE(cur.value(r, u"ID"_s).toInt(), r + 1);
        QCOMPARE(cur.value(r, u"PARAADI"_s).toString(), names.at(r));
        QCOMPARE(cur.value(r, u"SEMBOLU"_s).toString(), symbols.at(r));
    }

    // Everything else starts empty, the period table included.
    for (const auto &t : expectedTables()) {
        if (t.first == u"TBLPARABIRIM"_s)
            continue;
        fb::Query n(*m_tr, u"SELECT COUNT(*) AS C FROM "_s + t.first);
        n.open();
        QVERIFY2(n.value(u"C"_s).toInt() == 0, qPrintable(t.first));
    }
}

// Inserts two rows into each table without giving an ID, and checks that RETURNING delivers one
// and that the second is larger than the first.
void TestSchema::insertReturnsId()
{
    for (const auto &t : expectedTables()) {
        const QString table = t.first;
        QVariant first, second;
        {
            fb::Query q(*m_tr, minimalInsert(table));
            q.exec();
            first = q.value(u"ID"_s);
            // The insert named no amount, so 0 here proves that the column default was applied.
            if (table == u"TBLDELMIRA"_s)
                QCOMPARE(q.value(u"TUTAR"_s).toDouble(), 0.0);
        }
        // Without this delete the second insert would be refused. Its ID must still be larger,
        // because deleting a row does not turn the generator back.
        if (table == u"TBLKESINLESTIR"_s) // it holds one row
            fb::Query(*m_tr, u"DELETE FROM TBLKESINLESTIR"_s).exec();
        {
            fb::Query q(*m_tr, minimalInsert(table, 2));
            q.exec();
            second = q.value(u"ID"_s);
        }
        QVERIFY2(first.isValid() && second.isValid(), qPrintable(table));
        // Asks only for a larger ID, not for the next number, so a gap between the two is
        // accepted.
        QVERIFY2(second.toLongLong() > first.toLongLong(), qPrintable(table));
        if (table == u"TBLPARABIRIM"_s)
            QCOMPARE(first.toLongLong(), 4); // after the three template rows
        if (namedGeneratorTables().contains(table)) {
            // GEN_ID with a step of 0 reads the generator without advancing it, and RDB$DATABASE
            // always has exactly one row. If the value equals the last ID handed out, the table
            // takes its IDs from this generator.
            fb::Query g(*m_tr, u"SELECT GEN_ID(GEN_"_s + table + u"_ID, 0) AS G FROM RDB$DATABASE"_s);
            g.open();
            QVERIFY2(g.value(u"G"_s).toLongLong() == second.toLongLong(), qPrintable(table));
        }
    }
    m_tr->commit();
}

void TestSchema::explicitIdAndSetGenerator()
{
    // The new-period copy: rows keep their old IDs, then the generator moves on.
    fb::Query ins(*m_tr, u"INSERT INTO TBLCARIKAYIT (ID, CARIKOD) VALUES (:ID, :K) RETURNING ID"_s);
    // An ID supplied by the caller must be stored as given. A database that always assigned its
    // own would return something other than 500.
    ins.bind(u"ID"_s, 500).bind(u"K"_s, u"CR0000000000500"_s).exec();
    QCOMPARE(ins.value(u"ID"_s).toLongLong(), 500);
    m_tr->commit();

    // Once the generator stands at 500, the next assigned ID is 501, clear of the copied row.
    fb::Query set(*m_tr, u"SET GENERATOR GEN_TBLCARIKAYIT_ID TO 500"_s);
    set.exec();
    m_tr->commit();

    // Reading from TBLCARIKAYIT instead of RDB$DATABASE returns one result row per stored client.
    // It works here because the insert above left one; on an empty table it would return none.
    fb::Query read(*m_tr, u"select gen_id(GEN_TBLCARIKAYIT_ID, 0) AS G from TBLCARIKAYIT"_s);
    read.open();
    QCOMPARE(read.value(u"G"_s).toLongLong(), 500);

    fb::Query next(*m_tr, u"INSERT INTO TBLCARIKAYIT (CARIKOD) VALUES ('CR0000000000501') RETURNING ID"_s);
    next.exec();
    QCOMPARE(next.value(u"ID"_s).toLongLong(), 501);
    m_tr->commit();
}

void TestSchema::turkishUpperCase()
{
    // The sample holds both a dotted and a dotless i, plus ğ and ş. Ordinary case rules turn i and
    // ı both into I, while the Turkish ones give İ and I.
    fb::Query ins(*m_tr, u"INSERT INTO TBLCARIKAYIT (UNVANSIRKET) VALUES (:U)"_s);
    ins.bind(u"U"_s, u"iğne ışık şirket"_s).exec();

    // Stored text (and a parameter cast to the database's character set)
    // takes the Turkish rules of PXW_TURK.
    fb::Query q(*m_tr, u"SELECT UPPER(UNVANSIRKET) AS U, UPPER(CAST(:P AS VARCHAR(20) CHARACTER SET WIN1254)) AS P"
                       " FROM TBLCARIKAYIT"_s);
    q.bind(u"P"_s, u"iğne"_s).open();
    QCOMPARE(q.value(u"U"_s).toString(), u"İĞNE IŞIK ŞİRKET"_s);
    QCOMPARE(q.value(u"P"_s).toString(), u"İĞNE"_s);
}

void TestSchema::uniqueCodes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // The code column has a different name from table to table, so each row carries the table and
    // column together.
    QTest::newRow("client code") << u"TBLCARIKAYIT"_s << u"CARIKOD"_s;
    QTest::newRow("client movement") << u"TBLCARIHAR"_s << u"HRKKOD"_s;
    QTest::newRow("cash movement") << u"TBLKASAHAR"_s << u"HRKKOD"_s;
    QTest::newRow("bank movement") << u"TBLBNKHESAPHAR"_s << u"HRKKOD"_s;
    QTest::newRow("cash box") << u"TBLKASAKAYIT"_s << u"KASAKOD"_s;
    QTest::newRow("bank") << u"TBLBANKAKAYIT"_s << u"BNKKOD"_s;
    QTest::newRow("bank account") << u"TBLBNKHESAPKAYIT"_s << u"HSPKOD"_s;
    QTest::newRow("freelance receipt") << u"TBLSERMESMAK"_s << u"MKOD"_s;
}

void TestSchema::uniqueCodes()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    // Table and column names are placed into the text because they cannot be bound. The code
    // itself stays the parameter :K, which lets the same statement store a null.
    const QString sql = u"INSERT INTO %1 (%2) VALUES (:K)"_s.arg(table, column);
    auto insert = [&](const QVariant &code) {
        fb::Query q(*m_tr, sql);
        q.bind(u"K"_s, code).exec();
    };
    insert(u"X0001"_s);
    insert(u"X0002"_s);
    // Rows without a code never collide.
    insert(QVariant());
    insert(QVariant());
    // A null variant and a null string are two ways a caller may pass "no code". Each goes in
    // twice, since a single row could not show a collision.
    insert(QString());
    insert(QString());
    // Committed before the duplicate is tried, so that the rollback below discards the refused
    // insert alone.
    m_tr->commit();

    bool refused = false;
    try {
        insert(u"X0001"_s);
    } catch (const fb::Error &e) {
        // An error of another kind leaves refused false, so the test passes only when uniqueness
        // was the reason.
        refused = e.isUniqueViolation();
    }
    QVERIFY(refused);
    m_tr->rollback();

    fb::Query n(*m_tr, u"SELECT COUNT(*) AS C FROM "_s + table);
    n.open();
    // Two coded rows and four without a code remain, which also shows that the refused row left
    // nothing behind.
    QCOMPARE(n.value(u"C"_s).toInt(), 6);
}

void TestSchema::transferNumbers()
{
    // Writes one leg of a transfer with just the columns the rule looks at: the number in MODULID,
    // the kind in MODULADI and the leg type in ISLEMTIPI.
    auto leg = [&](const QString &table, const QString &kind, qint64 number, const QString &type) {
        fb::Query q(*m_tr, u"INSERT INTO %1 (MODULID, MODULADI, ISLEMTIPI) VALUES (:M, :A, :T)"_s.arg(table));
        q.bind(u"M"_s, number).bind(u"A"_s, kind).bind(u"T"_s, type).exec();
    };
    // Tries a leg and reports whether uniqueness refused it. If the insert goes through, it
    // returns false and the row stays in the open transaction.
    auto refused = [&](const QString &table, const QString &kind, qint64 number, const QString &type) {
        try {
            leg(table, kind, number, type);
        } catch (const fb::Error &e) {
            // Undoes everything since the last commit but keeps the transaction usable for the
            // next attempt. The accepted legs must therefore be committed before this helper is
            // first called.
            m_tr->rollbackRetaining();
            return e.isUniqueViolation();
        }
        return false;
    };

    // Both legs of one transfer, the bank leg of a box-to-account transfer
    // with the same number, and client links that repeat freely.
    leg(u"TBLKASAHAR"_s, u"VİRMAN"_s, 1, u"KVC"_s);
    // Same table, kind and number as the line above, but another type. The leg type has to be part
    // of the unique key, or no transfer could store both its legs.
    leg(u"TBLKASAHAR"_s, u"VİRMAN"_s, 1, u"KVG"_s);
    leg(u"TBLKASAHAR"_s, u"HESABAVİR"_s, 1, u"HSV"_s);
    // Repeats the number, kind and type of the previous line in the other table, so uniqueness
    // applies within each table separately.
    leg(u"TBLBNKHESAPHAR"_s, u"HESABAVİR"_s, 1, u"HSV"_s);
    leg(u"TBLBNKHESAPHAR"_s, u"VİRMAN"_s, 1, u"HVC"_s);
    leg(u"TBLBNKHESAPHAR"_s, u"VİRMAN"_s, 1, u"HVG"_s);
    leg(u"TBLKASAHAR"_s, u"Cari"_s, 7, u"KT"_s);
    // An exact repeat of the line above. It must be accepted, so the rule cannot cover every kind
    // of MODULADI.
    leg(u"TBLKASAHAR"_s, u"Cari"_s, 7, u"KT"_s);
    m_tr->commitRetaining();

    // A second transfer that drew the same number is refused.
    QVERIFY(refused(u"TBLKASAHAR"_s, u"VİRMAN"_s, 1, u"KVC"_s));
    QVERIFY(refused(u"TBLBNKHESAPHAR"_s, u"VİRMAN"_s, 1, u"HVG"_s));
    QVERIFY(refused(u"TBLKASAHAR"_s, u"HESABAVİR"_s, 1, u"HSV"_s));
    // The next free number is accepted, which also shows the transaction still works after three
    // refusals.
    leg(u"TBLKASAHAR"_s, u"VİRMAN"_s, 2, u"KVC"_s);
    m_tr->commit();
}

void TestSchema::oneLockRowAndOneUserPerName_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    // The data rows carry complete SQL statements, with %1 standing for the status or the user
    // name.
    const QString lock = u"INSERT INTO TBLKESINLESTIR (BASLAMATARIH, BITISTARIH, DURUM) VALUES "
                         "('2025-01-01', '2025-03-31', '%1')"_s;
    const QString user = u"INSERT INTO TBLKULLKAYIT (KULLANICIADI, TURU) VALUES ('%1', 'Kullanıcı')"_s;
    // The two rows differ in DURUM and are still refused: the table takes a single row, not merely
    // distinct ones.
    QTest::newRow("a second lock row") << lock.arg(u"Aktif"_s) << lock.arg(u"Pasif"_s) << true;
    QTest::newRow("the same user name") << user.arg(u"Admin"_s) << user.arg(u"Admin"_s) << true;
    // Under Turkish rules ali and ALİ are the same name in different case, so the second is
    // refused.
    QTest::newRow("Turkish capitals") << user.arg(u"ali"_s) << user.arg(u"ALİ"_s) << true;
    QTest::newRow("blanks around") << user.arg(u"ali"_s) << user.arg(u"  ali "_s) << true;
    QTest::newRow("dotless I is another letter") << user.arg(u"ali"_s) << user.arg(u"ALI"_s) << false;
}

void TestSchema::oneLockRowAndOneUserPerName()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    fb::Query(*m_tr, first).exec();
    // The first row is committed so that it stands on its own; the rollback at the end then
    // concerns the second insert alone.
    m_tr->commit();
    bool unique = false;
    try {
        fb::Query(*m_tr, second).exec();
    } catch (const fb::Error &e) {
        unique = e.isUniqueViolation();
    }
    QCOMPARE(unique, refused);
    m_tr->rollback();
}

void TestSchema::codeHeldByUncommittedSave()
{
    // Two PCs that drew the same code: the second insert waits for the first
    // transaction and fails once that one has committed, so the second save
    // can retry with a fresh code.
    fb::Connection other;
    fb::ConnectParams p;
    p.database = m_path;
    other.open(p);
    fb::Transaction tr2(other);
    // The first transaction commits further down in this same thread, so an unlimited wait would
    // never end. The timeout lets the blocked insert give up.
    tr2.setLockTimeout(1);

    fb::Query a(*m_tr, u"INSERT INTO TBLKASAHAR (HRKKOD) VALUES ('KH0000000000001')"_s);
    a.exec();

    bool failed = false;
    try {
        fb::Query b(tr2, u"INSERT INTO TBLKASAHAR (HRKKOD) VALUES ('KH0000000000001')"_s);
        b.exec();
    } catch (const fb::Error &e) {
        // While the first insert is uncommitted, the second may end as a lock conflict or as a
        // duplicate. Either is accepted here, because both mean the code was not stored twice.
        failed = e.isUniqueViolation() || e.isLockConflict();
    }
    QVERIFY(failed);
    // Clears the failed attempt so that tr2 can be used again for the retry below.
    tr2.rollback();
    m_tr->commit();

    bool unique = false;
    try {
        // With the first row committed there is nothing left to wait for, so this attempt must
        // fail as a unique violation and a lock conflict no longer counts.
        fb::Query b(tr2, u"INSERT INTO TBLKASAHAR (HRKKOD) VALUES ('KH0000000000001')"_s);
        b.exec();
    } catch (const fb::Error &e) {
        unique = e.isUniqueViolation();
    }
    QVERIFY(unique);
    tr2.rollback();
    other.close();
}

void TestSchema::textLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");
    // The limit under test is that of UNVANSIRKET, VARCHAR(100): 100 characters fit and 101 do
    // not.
    QTest::newRow("full width") << QString(100, u'a') << true;
    // Ş takes one byte in WIN1254 but two in UTF-8, so this text is 200 bytes in UTF-8. It must
    // still fit, because the limit counts characters.
    QTest::newRow("full width in Turkish letters") << QString(100, u'Ş') << true;
    QTest::newRow("one too long") << QString(101, u'a') << false;
    QTest::newRow("one Turkish letter too long") << QString(101, u'ğ') << false;
    // At five characters the length is no issue. The text must be refused for its last character
    // rather than stored with a substitute.
    QTest::newRow("lira sign has no WIN1254 form") << u"100 ₺"_s << false;
}

void TestSchema::textLimits()
{
    QFETCH(QString, text);
    QFETCH(bool, stored);
    bool ok = true;
    try {
        fb::Query q(*m_tr, u"INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR1', :U)"_s);
        q.bind(u"U"_s, text).exec();
        // The commit is inside the try block, so an error raised only at that point also counts as
        // a refusal.
        m_tr->commit();
    } catch (const fb::Error &) {
        ok = false;
        m_tr->rollback();
    }
    QCOMPARE(ok, stored);
    fb::Query q(*m_tr, u"SELECT UNVANSIRKET FROM TBLCARIKAYIT"_s);
    q.open();
    // A refused text must leave no row at all, not a shortened one. The comparison below then
    // shows that an accepted text comes back unchanged.
    QCOMPARE(q.rowCount(), stored ? 1 : 0);
    if (stored)
        QCOMPARE(q.value(u"UNVANSIRKET"_s).toString(), text);
}

KV_TEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
