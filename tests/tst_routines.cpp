// The shared routines: codes, numbers and amounts in words, phone numbers, the
// file search and copy, the settings files and the ini file under them.

#include "data/Ayarlar.h"
#include "data/uOrtak.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"

#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <sys/stat.h>

using namespace kv;

namespace {

// QVERIFY returns from this helper only, so a file that cannot be opened marks the test as failed
// but the calling test runs on. Missing parent folders are made first, an existing file is cut to
// nothing before the write, and the data reaches the disk when f goes out of scope.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A file that cannot be opened reads as empty, just as an empty one does; a test that must tell
// the two apart checks for existence itself.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the owner, group and other permission bits, without the file type that stat puts into the
// same field. A failing stat gives -1, which equals no mode, so a comparison with 0600 cannot pass
// on a file that is not there.
int fileMode(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name and runs that one once
// per row. The tests share no state: those that touch the disk work in a temporary folder of their
// own, so their order does not matter.
class TestRoutines : public QObject
{
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
    void words_data();
    void words();
    void amounts_data();
    void amounts();
    void phones_data();
    void phones();
    void tlsAvailable();

    void fileSearch();
    void fileSearchMissingFolder();
    void fileCopy();

    void iniFile();
    void iniFileOfJunk();
    void settingsDefaults();
    void settingsRoundTripAndPermissions();
    void dataBaseAyar();
};

// ---------------------------------------------------------------- codes

void TestRoutines::codes_data()
{
    // The names and types here must match the QFETCH lines in codes(), and each row must give its
    // values in this order.
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("next");

    // The number at the end goes up by one and keeps its width: 41 becomes 42 behind the same
    // zeros. The two rows below it let trailing nines turn to zeros and carry into the digit
    // before them.
    QTest::newRow("raise") << "CH" << "CH0000000000041" << "CH0000000000042";
    QTest::newRow("carry") << "CH" << "CH0000000000099" << "CH0000000000100";
    QTest::newRow("carry into tens") << "CH" << "CH0000000000009" << "CH0000000000010";
    QTest::newRow("account carry") << "HK" << "HK000099" << "HK000100";
    // The carry finds no digit left to raise. The five nines become 00000, and the head "KS",
    // which ends in a letter, gets the family's first code KS00001 appended: KS + KS00001 + 00000.
    // "A9B9" below follows the same rule with the first number 1: A9B + 1 + 0.
    QTest::newRow("all nines after prefix") << "KS" << "KS99999" << "KSKS0000100000";
    // A code without a digit at its end cannot be raised, so it is kept whole and the first code
    // of the family is put behind it.
    QTest::newRow("ends in a letter") << "CR" << "CRX" << "CRXCR0000000000001";
    QTest::newRow("ends in a Turkish letter") << "KS" << "KSİ" << "KSİKS00001";
    QTest::newRow("nines after an inner letter") << "SAYI" << "A9B9" << "A9B10";
    // Only 0 to 9 count as digits, so the text ends in a non-digit and gets a 1 appended. In the
    // expected literal the escape takes exactly four hex digits; the last 1 is a character of its
    // own.
    QTest::newRow("a non-ASCII digit is no digit") << "SAYI" << u"1\u0663"_qs << u"1\u06631"_qs;
    QTest::newRow("number 0") << "SAYI" << "0" << "1";
    QTest::newRow("number 9") << "SAYI" << "9" << "10";
    QTest::newRow("number 19") << "SAYI" << "19" << "20";
    QTest::newRow("number 99") << "SAYI" << "99" << "100";
    QTest::newRow("no transfer yet") << "SAYI" << "" << "1";
    // With no earlier code each family starts at its number 1, in its own width: five digits for
    // KS and BNK, six for HK, more for the others.
    QTest::newRow("empty CR") << "CR" << "" << "CR0000000000001";
    QTest::newRow("empty CH") << "CH" << "" << "CH0000000000001";
    QTest::newRow("empty KS") << "KS" << "" << "KS00001";
    QTest::newRow("empty KH") << "KH" << "" << "KH0000000000001";
    QTest::newRow("empty BNK") << "BNK" << "" << "BNK00001";
    QTest::newRow("empty HK") << "HK" << "" << "HK000001";
    QTest::newRow("empty HH") << "HH" << "" << "HH0000000000001";
    QTest::newRow("empty SMM") << "SMM" << "" << "SMM000000000001";
    QTest::newRow("bank raise") << "BNK" << "BNK00009" << "BNK00010";
    QTest::newRow("receipt raise") << "SMM" << "SMM000000000019" << "SMM000000000020";
    QTest::newRow("cash movement") << "KH" << "KH0000000000001" << "KH0000000000002";
    QTest::newRow("bank movement") << "HH" << "HH0000000000999" << "HH0000000001000";
}

void TestRoutines::codes()
{
    QFETCH(QString, family);
    QFETCH(QString, last);
    QFETCH(QString, next);
    QString got;
    // The last branch takes the SAYI rows, plain numbers without a prefix. A mistyped family name
    // in the table would land there too and show up as a wrong code.
    if (family == "CR") got = SonrakiKodCR(last);
    else if (family == "CH") got = SonrakiKodCH(last);
    else if (family == "KS") got = SonrakiKodKS(last);
    else if (family == "KH") got = SonrakiKodKH(last);
    else if (family == "BNK") got = SonrakiKodBNK(last);
    else if (family == "HK") got = SonrakiKodHK(last);
    else if (family == "HH") got = SonrakiKodHH(last);
    else if (family == "SMM") got = SonrakiKodSMM(last);
    else got = SonrakiSayi(last);
    QCOMPARE(got, next);
}

// ---------------------------------------------------------------- words

void TestRoutines::words_data()
{
    // Qt Test compares the type of a row's value with its column, so a plain int literal would be
    // refused here; hence the qint64() around each value.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("words");

    QTest::newRow("0") << qint64(0) << "Sıfır";
    QTest::newRow("11") << qint64(11) << "OnBir";
    QTest::newRow("100") << qint64(100) << "Yüz";
    QTest::newRow("101") << qint64(101) << "YüzBir";
    QTest::newRow("250") << qint64(250) << "İkiYüzElli";
    QTest::newRow("999") << qint64(999) << "DokuzYüzDoksanDokuz";
    // One thousand is "Bin" without a "Bir" before it, as one hundred is "Yüz", while million and
    // larger units do keep their "Bir".
    QTest::newRow("1000") << qint64(1000) << "Bin";
    QTest::newRow("1001") << qint64(1001) << "BinBir";
    QTest::newRow("1100") << qint64(1100) << "BinYüz";
    QTest::newRow("2000") << qint64(2000) << "İkiBin";
    QTest::newRow("100000") << qint64(100000) << "YüzBin";
    // The "Bir" is dropped only when the whole group of thousands is 1. Here the group is 201, so
    // its last digit is spoken; in 1001000 below the group is 1 again and gives "BirMilyonBin".
    QTest::newRow("201000 keeps its Bir") << qint64(201000) << "İkiYüzBirBin";
    QTest::newRow("1000000") << qint64(1000000) << "BirMilyon";
    QTest::newRow("1001000") << qint64(1001000) << "BirMilyonBin";
    QTest::newRow("1000000000") << qint64(1000000000) << "BirMilyar";
    QTest::newRow("-15") << qint64(-15) << "EksiOnBeş";
    QTest::newRow("largest")
            << std::numeric_limits<qint64>::max()
            << "DokuzKentrilyonİkiYüzYirmiÜçKatrilyonÜçYüzYetmişİkiTrilyonOtuzAltıMilyar"
               "SekizYüzElliDörtMilyonYediYüzYetmişBeşBinSekizYüzYedi";
    // The magnitude of the smallest value is one more than the largest qint64, so it cannot be had
    // by negating the value in the same type. The last word differs from the row above for that
    // reason: Sekiz, not Yedi.
    QTest::newRow("smallest")
            << std::numeric_limits<qint64>::min()
            << "EksiDokuzKentrilyonİkiYüzYirmiÜçKatrilyonÜçYüzYetmişİkiTrilyonOtuzAltıMilyar"
               "SekizYüzElliDörtMilyonYediYüzYetmişBeşBinSekizYüzSekiz";
}

void TestRoutines::words()
{
    QFETCH(qint64, value);
    QFETCH(QString, words);
    QCOMPARE(SayiYaziyla(value), words);
}

void TestRoutines::amounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    QTest::newRow("1250.50") << 1250.50 << "BinİkiYüzElli TL Elli Kr";
    QTest::newRow("7") << 7.0 << "Yedi TL Sıfır Kr";
    QTest::newRow("0") << 0.0 << "Sıfır TL Sıfır Kr";
    // 0.125 is exact in binary, so 12.5 kuruş is a true tie and goes to the even 12. The next rows
    // do the same with decimal ties: 13.5 goes to 14, and 14.5 also to 14.
    QTest::newRow("half to even down") << 0.125 << "Sıfır TL Onİki Kr";
    QTest::newRow("half to even up") << 0.135 << "Sıfır TL OnDört Kr";
    QTest::newRow("0.145 stays 14") << 0.145 << "Sıfır TL OnDört Kr";
    // The stored double lies a little under 2.675, yet the amount counts as the tie it was typed
    // as: 267.5 kuruş goes to the even 268. Rounding the raw binary value would give 67.
    QTest::newRow("binary just below the half") << 2.675 << "İki TL AltmışSekiz Kr";
    QTest::newRow("large amount keeps its half")
            << 1234567.135 << "BirMilyonİkiYüzOtuzDörtBinBeşYüzAltmışYedi TL OnDört Kr";
    QTest::newRow("difference with noise") << 100.0 - 87.65 << "Onİki TL OtuzBeş Kr";
    QTest::newRow("sum with noise") << 0.1 + 0.2 << "Sıfır TL Otuz Kr";
    // 199.9 kuruş round to 200, which must become two whole lira; rounding the fraction apart from
    // the lira would leave "Bir TL" with a hundred kuruş.
    QTest::newRow("100 kuruş carry") << 1.999 << "İki TL Sıfır Kr";
    QTest::newRow("0.995 carries") << 0.995 << "Bir TL Sıfır Kr";
    // The sign is spoken on both parts, but a part that is zero has none: -1.999 below rounds to
    // -2.00 and its kuruş are plain "Sıfır".
    QTest::newRow("negative") << -1250.5 << "EksiBinİkiYüzElli TL EksiElli Kr";
    QTest::newRow("negative carry") << -1.999 << "Eksiİki TL Sıfır Kr";
    QTest::newRow("not a number") << std::nan("") << "Sıfır TL Sıfır Kr";
}

void TestRoutines::amounts()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(TutarYaziyla(amount), words);
}

void TestRoutines::phones_data()
{
    // The rows fit one rule: keep the digits 0 to 9, drop the zeros in front, and put 90 before
    // the rest only when exactly ten digits remain. "0 (532) 123 45 67" leaves 5321234567, ten
    // digits, and gets its 90.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");

    QTest::newRow("local with zero") << "0 (532) 123 45 67" << "905321234567";
    QTest::newRow("with country code") << "+90 532 123 45 67" << "905321234567";
    // Without its leading zero this leaves twelve digits, the extension 13 among them, so no
    // country code is added.
    QTest::newRow("twelve digits as they are") << "0212 555 12 12 / 13" << "212555121213";
    QTest::newRow("eleven digits, one zero") << "05321234567" << "905321234567";
    QTest::newRow("ten digits") << "5321234567" << "905321234567";
    QTest::newRow("nine digits as they are") << "532 123 45 6" << "532123456";
    QTest::newRow("double zero prefix") << "00905321234567" << "905321234567";
    QTest::newRow("only zeros") << "000" << "";
    QTest::newRow("no digits") << "yok" << "";
    QTest::newRow("empty") << "" << "";
    // The dropped digit leaves nine, 532234567, one short of the ten that would get a country
    // code.
    QTest::newRow("Arabic-Indic digits dropped") << u"0532\u0661234567"_qs << "532234567";
}

void TestRoutines::phones()
{
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QCOMPARE(TelefonNoDuzenle(typed), number);
}

void TestRoutines::tlsAvailable()
{
    // The build's libcurl has TLS: no warning is shown.
    msg::Recorder rec;
    // The recorder has to exist before the call, since it collects the messages shown from then
    // on; an empty list afterwards proves the check was silent.
    QVERIFY(OpenSSLKontrol());
    QVERIFY(rec.messages.isEmpty());
}

// ---------------------------------------------------------------- files

void TestRoutines::fileSearch()
{
    QTemporaryDir tmp;
    // Names in mixed case, hidden entries, nested folders and a text file stand in one tree, so a
    // single search shows what is matched, what is skipped and in which order.
    const QString root = tmp.path() + "/DATALAR";
    writeFile(root + "/b.fdb", "x");
    writeFile(root + "/A.FDB", "x");
    writeFile(root + "/.gizli.fdb", "x");
    writeFile(root + "/notlar.txt", "x");
    writeFile(root + "/sub2/c.fdb", "x");
    writeFile(root + "/sub1/d.Fdb", "x");
    writeFile(root + "/sub1/deeper/e.fdb", "x");
    writeFile(root + "/.git/x.fdb", "x");
    writeFile(root + "/eski.fdb/f.fdb", "x"); // a folder named like a database
    // A link back up the tree must not make the search go round for ever.
    QVERIFY(QFile::link(root, root + "/sub2/geri"));

    // The entry already in the list shows that the search appends its finds and does not clear
    // what the caller had.
    QStringList list{"önceki"};
    DosyalariBul(list, root, "*.fdb");
    // A folder's own files come first, sorted without regard to case, then its subfolders in name
    // order: eski.fdb, sub1 with deeper, sub2. Only bare file names are listed. The hidden file is
    // found, the one inside .git is not, and eski.fdb itself is entered but not listed.
    const QStringList expected{"önceki", ".gizli.fdb", "A.FDB", "b.fdb", "f.fdb",
                               "d.Fdb", "e.fdb", "c.fdb"};
    QCOMPARE(list, expected);

    QStringList again;
    // A closing slash on the folder and a pattern in capitals change nothing; mid(1) leaves out
    // the entry that only the first list was given.
    DosyalariBul(again, root + "/", "*.FDB");
    QCOMPARE(again, expected.mid(1));

    QStringList all;
    DosyalariBul(all, root + "/sub1", "*.*");
    QCOMPARE(all, (QStringList{"d.Fdb", "e.fdb"}));
}

void TestRoutines::fileSearchMissingFolder()
{
    QTemporaryDir tmp;
    QStringList list;
    // A folder that does not exist and, on the next line, one that is empty both add nothing to
    // the list.
    DosyalariBul(list, tmp.path() + "/yok", "*.fdb");
    DosyalariBul(list, tmp.path(), "*.fdb");
    QVERIFY(list.isEmpty());
}

void TestRoutines::fileCopy()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/kaynak/SABLON.FDB";
    const QString dst = tmp.path() + "/hedef/YENI.FDB";
    // The 17 bytes over three megabytes make the size no multiple of a usual buffer, so a copy
    // that loses its last partial block would show.
    writeFile(src, QByteArray(3 * 1024 * 1024 + 17, 'k'));
    // The copy does not make the target's folder, as the failing copy into "yok" below shows, so
    // the test makes this one.
    QDir().mkpath(tmp.path() + "/hedef");

    msg::Recorder rec;
    // Missing source: nothing asked, nothing made.
    QVERIFY(!DosyaKopyala(tmp.path() + "/kaynak/yok.fdb", dst));
    QVERIFY(!QFile::exists(dst));
    // A missing target folder is a failure, not a crash.
    QVERIFY(!DosyaKopyala(src, tmp.path() + "/yok/YENI.FDB"));
    QVERIFY(rec.messages.isEmpty());

    QVERIFY(DosyaKopyala(src, dst));
    QCOMPARE(readFile(dst), readFile(src));
    QVERIFY(rec.messages.isEmpty());
    // Listing hidden files as well proves that no half-written or helper file stays beside the
    // finished copy.
    QCOMPARE(QDir(tmp.path() + "/hedef").entryList(QDir::Files | QDir::Hidden),
             QStringList{"YENI.FDB"});

    // An existing target is asked about, the default answer is No, and No keeps it.
    writeFile(dst, "eski içerik");
    // The queued answer stands in for the user's click. No messages were recorded up to here, so
    // the question is the first entry in rec.
    rec.answers = {msg::Answer::No};
    QVERIFY(!DosyaKopyala(src, dst));
    QCOMPARE(rec.messages.size(), 1);
    QCOMPARE(rec.messages[0].text, dst + " dosyası zaten var. Üzerine yazılsın mı?");
    QCOMPARE(rec.messages[0].caption, QString("Dosya Kopyalama"));
    QCOMPARE(rec.messages[0].buttons, msg::Buttons::YesNo);
    QCOMPARE(rec.messages[0].defaultAnswer, msg::Answer::No);
    QCOMPARE(readFile(dst), QByteArray("eski içerik"));

    // After Yes the short text must be replaced in full by the source, again with nothing left
    // beside it.
    rec.answers = {msg::Answer::Yes};
    QVERIFY(DosyaKopyala(src, dst));
    QCOMPARE(readFile(dst), readFile(src));
    QCOMPARE(QDir(tmp.path() + "/hedef").entryList(QDir::Files | QDir::Hidden),
             QStringList{"YENI.FDB"});
}

// ---------------------------------------------------------------- settings

void TestRoutines::iniFile()
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/a.ini";

    // Opening a path without a file is no error: it acts as an empty settings file, and a read
    // gives the caller's default, or an empty string if none was passed.
    IniFile missing(path);
    QVERIFY(!missing.exists());
    QVERIFY(missing.sections().isEmpty());
    QCOMPARE(missing.readString("DataBase", "DataBase"), QString());
    QCOMPARE(missing.readString("DataBase", "DataBase", "x"), QString("x"));

    // The file starts with a byte order mark, has blanks around one key's equals sign and a second
    // equals sign inside a value. The mark must not hide the first lines, the blanks are trimmed,
    // and only the first equals sign splits: the value is "değer=2".
    writeFile(path, "\xEF\xBB\xBF; baş yorum\r\n[DataBase]\r\nDataBase = FİRMA.FDB \r\n"
                    "Diger=1\r\n\r\n[Baska]\r\n# yorum\r\nAnahtar=değer=2\r\n");
    IniFile ini(path);
    QCOMPARE(ini.readString("database", "DATABASE"), QString("FİRMA.FDB"));
    QCOMPARE(ini.readString("BASKA", "anahtar"), QString("değer=2"));
    QCOMPARE(ini.readInt("DataBase", "Diger"), 1);
    QVERIFY(!ini.hasKey("Baska", "# yorum"));

    // Names match without regard to case, so this changes the stored key where it stands and keeps
    // its spelling; the ServerIP section below does not exist yet and is added at the end.
    ini.writeString("DATABASE", "database", "YENI.FDB");
    ini.writeString("ServerIP", "IP", "10.0.0.5");
    // A line break cannot start a key or a section of its own.
    ini.writeString("Baska", "Not", "a\r\n[DataBase]\nDataBase=KÖTÜ");
    QVERIFY(ini.save());

    const QByteArray text = readFile(path);
    // The changed line loses its blanks around the equals sign; the comments, blank line and
    // neighbours stay as they were.
    QVERIFY(text.contains("; baş yorum\r\n[DataBase]\r\nDataBase=YENI.FDB\r\nDiger=1\r\n\r\n"));
    QVERIFY(text.contains("[Baska]\r\n# yorum\r\nAnahtar=değer=2\r\n"));
    IniFile back(path);
    QCOMPARE(back.readString("DataBase", "DataBase"), QString("YENI.FDB"));
    QCOMPARE(back.readString("serverip", "ip"), QString("10.0.0.5"));
    QCOMPARE(back.readString("Baska", "Not"), QString("a[DataBase]DataBase=KÖTÜ"));
    QCOMPARE(back.sections(), (QStringList{"DataBase", "Baska", "ServerIP"}));
}

void TestRoutines::iniFileOfJunk()
{
    // A crafted or damaged file: only its readable lines survive a rewrite,
    // and rewriting it again changes nothing.
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/DataBaseAyar.ini";
    QByteArray junk("[PcTipi]\r\nTip=ServerPC\r\n; yorum\r\n");
    // The length is passed because the bytes begin with a null, where a plain C string would end.
    junk += QByteArray("\x00\x01\xff\xfe=\x80\r\n", 9);
    // In turn: a line without an equals sign, a section with no name, a value with no key, bytes
    // that are not UTF-8, a lone carriage return inside a key, and a section that is never closed.
    // None of them may survive, nor start a section that swallows later keys.
    junk += "çöp satır\r\n[]\r\n=değer\r\nBozuk=\xc3\x28\r\nA\rB=2\r\n\xEF\xBB\xBF[x\r\n";
    // These lines end in a bare line feed; they are read like the others and written back with
    // carriage return and line feed.
    junk += "[DataBase]\nDataBase=ESKİ.FDB\n";
    writeFile(path, junk);
    IniFile ini(path);
    QCOMPARE(ini.readString("PcTipi", "Tip"), QString("ServerPC"));
    QCOMPARE(ini.readString("DataBase", "DataBase"), QString("ESKİ.FDB"));
    QCOMPARE(ini.sections(), (QStringList{"PcTipi", "DataBase"}));
    ini.writeString("DataBase", "DataBase", "YENİ.FDB");
    QVERIFY(ini.save());
    const QByteArray once = readFile(path);
    QCOMPARE(once, QByteArray("[PcTipi]\r\nTip=ServerPC\r\n; yorum\r\n[DataBase]\r\nDataBase=YENİ.FDB\r\n"));
    for (int i = 0; i < 3; ++i) {
        IniFile again(path);
        again.writeString("DataBase", "DataBase", "YENİ.FDB");
        QVERIFY(again.save());
    }
    QCOMPARE(readFile(path), once);
}

void TestRoutines::settingsDefaults()
{
    QTemporaryDir tmp;
    const QString p = tmp.path() + "/";
    // These reads come before any file exists, so each gives its built-in default, and the check
    // on the file afterwards shows that reading creates nothing.
    QCOMPARE(Ayarlar::veriTabaniSifresi(p), QString("masterkey"));
    QCOMPARE(Ayarlar::smtpSunucu(p), QString());
    QCOMPARE(Ayarlar::smtpPort(p), 587);
    QCOMPARE(Ayarlar::smtpSifre(p), QString());
    QCOMPARE(Ayarlar::webAdresi(p), QString());
    QVERIFY(!QFile::exists(p + "KV_Ayarlar.ini"));

    // A port that is no port reads as the default.
    writeFile(p + "KV_Ayarlar.ini", "[smtp]\nport=yok\n");
    QCOMPARE(Ayarlar::smtpPort(p), 587);
    // This one is a number, but above 65535, the highest port there is.
    writeFile(p + "KV_Ayarlar.ini", "[smtp]\nport=70000\n");
    QCOMPARE(Ayarlar::smtpPort(p), 587);
}

void TestRoutines::settingsRoundTripAndPermissions()
{
    QTemporaryDir tmp;
    const QString p = tmp.path(); // without a trailing separator on purpose
    const QString file = p + "/KV_Ayarlar.ini";
    writeFile(file, "[Elle]\nYorum=kalsın\n");
    // The mode is set outright because the one a new file gets depends on the umask of whoever
    // runs the test; the tightening below needs a known 0644 to start from.
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther));
    QCOMPARE(fileMode(file), 0644);

    QVERIFY(Ayarlar::setVeriTabaniSifresi(p, "Gizli Şifre1"));
    // A file that holds a password is readable by its owner only, also one that was not.
    QCOMPARE(fileMode(file), 0600);
    // The blanks around the host name are there to be trimmed; the value read back has none.
    QVERIFY(Ayarlar::setSmtpSunucu(p, " smtp.ornek.com.tr "));
    QVERIFY(Ayarlar::setSmtpPort(p, 465));
    // An equals sign and a semicolon inside a value must not cut it short when it is read again.
    QVERIFY(Ayarlar::setSmtpSifre(p, "s=1;2"));
    QVERIFY(Ayarlar::setWebAdresi(p, "https://ofis.ornek.com.tr"));
    QVERIFY(Ayarlar::setTasvelKimlik(p, "pk", "pk"));
    QCOMPARE(fileMode(file), 0600);

    QCOMPARE(Ayarlar::veriTabaniSifresi(p), QString("Gizli Şifre1"));
    QCOMPARE(Ayarlar::smtpSunucu(p), QString("smtp.ornek.com.tr"));
    QCOMPARE(Ayarlar::smtpPort(p), 465);
    QCOMPARE(Ayarlar::smtpSifre(p), QString("s=1;2"));
    QCOMPARE(Ayarlar::webAdresi(p), QString("https://ofis.ornek.com.tr"));
    QVERIFY(Ayarlar::tasvelGirisDogru(p, "pk", "pk"));
    QCOMPARE(IniFile(file).readString("Elle", "Yorum"), QString("kalsın"));

    // An emptied password stays empty; it does not fall back to the default.
    QVERIFY(Ayarlar::setVeriTabaniSifresi(p, ""));
    // A key that is present but empty differs from one that is missing: only the missing one reads
    // as "masterkey".
    QCOMPARE(Ayarlar::veriTabaniSifresi(p), QString());
    // A new file is made for its owner only from the first write.
    QTemporaryDir fresh;
    QVERIFY(Ayarlar::setSmtpSifre(fresh.path() + "/", "x"));
    QCOMPARE(fileMode(fresh.path() + "/KV_Ayarlar.ini"), 0600);
}

void TestRoutines::dataBaseAyar()
{
    QTemporaryDir tmp;
    const QString p = tmp.path() + "/";
    QCOMPARE(DataBaseAyar::pcTipi(p), QString());
    QCOMPARE(DataBaseAyar::veriTabani(p), QString());
    QCOMPARE(DataBaseAyar::serverIP(p), QString());

    // Another window wrote "Database"; the login reads it all the same.
    writeFile(p + "DataBaseAyar.ini",
              "[Database]\r\nDatabase=FİRMA2024.FDB\r\n[PCTIPI]\r\nTIP=ServerPC\r\n"
              "[Diger]\r\nAnahtar=1\r\n");
    QCOMPARE(DataBaseAyar::veriTabani(p), QString("FİRMA2024.FDB"));
    // The section and key are in capitals in the file, so this read also depends on names matching
    // without regard to case.
    QCOMPARE(DataBaseAyar::pcTipi(p), QString(DataBaseAyar::ServerPC));

    // Each setter rewrites the file by itself, so the later checks also show that one write keeps
    // what the earlier ones stored.
    QVERIFY(DataBaseAyar::setPcTipi(p, DataBaseAyar::TerminalPC));
    QVERIFY(DataBaseAyar::setServerIP(p, "192.168.1.10"));
    QVERIFY(DataBaseAyar::setVeriTabani(p, "FİRMA2025.FDB"));
    QCOMPARE(DataBaseAyar::pcTipi(p), QString("TerminalPC"));
    QCOMPARE(DataBaseAyar::serverIP(p), QString("192.168.1.10"));
    QCOMPARE(DataBaseAyar::veriTabani(p), QString("FİRMA2025.FDB"));
    QCOMPARE(IniFile(p + "DataBaseAyar.ini").readString("diger", "anahtar"), QString("1"));
    // One section per name: the write went into the existing "Database".
    QCOMPARE(IniFile(p + "DataBaseAyar.ini").sections(),
             (QStringList{"Database", "PCTIPI", "Diger", "ServerIP"}));
}

KV_TEST_GUILESS_MAIN(TestRoutines)
#include "tst_routines.moc"
