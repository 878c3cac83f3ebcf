/*
 * Tests IniFile, which reads and writes INI-style settings from a file path, a text or raw bytes.
 * Small helpers write raw bytes, read them back and report permission bits, so each test can
 * compare exact file contents after a write, including encoding, CR LF line ends and comments. The
 * fixture gives each test a fresh temporary folder and a sistema.ini path inside it that does not
 * exist until written. Cases cover case-insensitive lookup of accented names, trimming and quoting
 * of values, typed reads with defaults, keeping the file's encoding, refusing unwritable text,
 * deferred saving, and whole-file replacement that keeps links and modes.
 */
#include "platform/base/Exception.h"
#include "platform/base/IniFile.h"
#include "platform/base/Win1252.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

int fileMode(const QString &path)
{
    struct stat info{};
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits. A failed stat, such as for a missing file, gives -1.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An ASSERT inside a void helper returns only from the helper; the calling test goes on but is
    // marked failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// sistema.ini as a Windows editor leaves it: WIN1252, CR LF, comments.
QByteArray windowsSettingsFile()
{
    // Encoding through Win1252::encode yields the bytes a Windows editor would save. Tests build
    // their expected bytes from this same function, so no raw bytes need spelling out. The file
    // holds comments, spaces around the Dir key and value, and a line with no '=' that readers
    // must skip.
    return Win1252::encode(QStringLiteral(
        "; configuração do sistema\r\n"
        "[Atualização]\r\n"
        "Situação=N\r\n"
        "\r\n"
        "[Dados]\r\n"
        "; caminho do banco\r\n"
        "Dir =  servidor:/dados/base de dados.fdb  \r\n"
        "\r\n"
        "[Impressora40]\r\n"
        "Nome=lpt1\r\n"
        "Avanço=9\r\n"
        "Impressão=P\r\n"
        "linha sem sinal de igual\r\n"));
}

class IniFileTest : public ::testing::Test {
protected:
    TempDir dir;
    // dir is declared first so it is constructed before path is computed from it.
    QString path = dir.file(QStringLiteral("sistema.ini"));
};


TEST_F(IniFileTest, AccentedNamesMatchRegardlessOfCase)
{
    writeFile(path, windowsSettingsFile());
    IniFile ini(path);
    // Detection from the bytes alone reports WIN1252 for this file.
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Win1252);
    // All-upper and all-lower spellings find the same key, so case folding covers accented letters
    // as well as ASCII.
    EXPECT_EQ(ini.ReadString(QStringLiteral("ATUALIZAÇÃO"), QStringLiteral("SITUAÇÃO"), QStringLiteral("?")),
              QStringLiteral("N"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("atualização"), QStringLiteral("situação"), QStringLiteral("?")),
              QStringLiteral("N"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("IMPRESSORA40"), QStringLiteral("AVANÇO"), 0), 9);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Impressora40"), QStringLiteral("impressão"), QString()),
              QStringLiteral("P"));
    // Without the accent it is another name.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Atualizacao"), QStringLiteral("Situacao"), QStringLiteral("?")),
              QStringLiteral("?"));
}

TEST_F(IniFileTest, ValuesAreTrimmedAtTheEndsOnly)
{
    // fromText builds an IniFile from text alone, with no file behind it.
    IniFile ini = IniFile::fromText(QStringLiteral(
        "[S]\nDir =  servidor:/dados/base de dados.fdb  \nQuoted=\"  dois  espaços \"\n"
        "Single='x'\nHalf=\"x\nEmpty=\n;Comment=1\nDup=first\nDup=second\n"));
    // Spaces around the key and at both ends of the value are dropped; spaces inside the value
    // stay.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Dir"), QString()),
              QStringLiteral("servidor:/dados/base de dados.fdb"));
    // A value wrapped in matching double quotes loses the quotes but keeps the spaces inside them.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Quoted"), QString()),
              QStringLiteral("  dois  espaços "));
    // Matching single quotes are removed the same way.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Single"), QString()), QStringLiteral("x"));
    // An opening quote with no closing partner is kept as part of the value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Half"), QString()), QStringLiteral("\"x"));
    // An empty value comes back empty instead of the default, and the key still counts as present.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("S"), QStringLiteral("Empty")));
    // A line starting with ';' is a comment, so its text never becomes a key.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("S"), QStringLiteral(";Comment")));
    // With a duplicate key, the first occurrence is the one read.
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Dup"), QString()), QStringLiteral("first"));
    // The section is found case-insensitively and its keys are listed in file order. Dup appears
    // once and the commented line not at all.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("s")),
              QStringList({u"Dir"_s, u"Quoted"_s, u"Single"_s, u"Half"_s, u"Empty"_s, u"Dup"_s}));
}

TEST_F(IniFileTest, TypedReadsAndDefaults)
{
    // Covers integers with surrounding spaces, hex with a 0x or '$' prefix, a float with ',' as
    // decimal separator, and text that is no number.
    IniFile ini = IniFile::fromText(QStringLiteral(
        "[T]\nZero=0\nOne=1\nTwo=2\nMinus=-1\nYes=S\nHex=0x1F\nDollar=$10\nNum= 42 \nFloat=1,5\nBad=abc\n"));
    const QString t = QStringLiteral("T");
    EXPECT_EQ(ini.ReadInteger(t, QStringLiteral("Num"), 0), 42);
    // 0x1F is hex: 1×16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger(t, QStringLiteral("Hex"), 0), 31);
    // $10 is hex as well: 1×16 = 16.
    EXPECT_EQ(ini.ReadInteger(t, QStringLiteral("Dollar"), 0), 16);
    // Text that is not an integer gives the default, just as a missing key does.
    EXPECT_EQ(ini.ReadInteger(t, QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(t, QStringLiteral("Absent"), 7), 7);
    // ReadBool reads the value as an integer: 0 is false and any other integer is true. A value
    // that is not an integer, such as S, gives the default. Checking each key under both defaults
    // separates a parsed value from a fallback.
    struct BoolCase { const char *key; bool whenDefaultFalse; bool whenDefaultTrue; };
    const BoolCase bools[] = {
        {"Zero", false, false}, {"One", true, true}, {"Two", true, true}, {"Minus", true, true},
        {"Yes", false, true},   // not an integer: the default
        {"Absent", false, true},
    };
    for (const BoolCase &b : bools) {
        EXPECT_EQ(ini.ReadBool(t, QString::fromUtf8(b.key), false), b.whenDefaultFalse) << b.key;
        EXPECT_EQ(ini.ReadBool(t, QString::fromUtf8(b.key), true), b.whenDefaultTrue) << b.key;
    }
    EXPECT_DOUBLE_EQ(ini.ReadFloat(t, QStringLiteral("Float"), 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(t, QStringLiteral("Bad"), 2.5), 2.5);
    // A missing section also gives the default.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Absent"), QStringLiteral("Key"), QStringLiteral("def")),
              QStringLiteral("def"));
}

TEST_F(IniFileTest, WritingAKeyKeepsTheRestOfTheFile)
{
    writeFile(path, windowsSettingsFile());
    IniFile ini(path);
    // Section and key match case-insensitively. The existing line is rewritten in place as
    // Dir=value, with the file's spelling and no spaces, and the change reaches disk without a
    // separate save. Every other byte, comments and CR LF included, stays as it was.
    ini.WriteString(QStringLiteral("dados"), QStringLiteral("DIR"), QStringLiteral("/srv/ovani.fdb"));
    QByteArray expected = windowsSettingsFile();
    expected.replace("Dir =  servidor:/dados/base de dados.fdb  ", "Dir=/srv/ovani.fdb");
    EXPECT_EQ(readFile(path), expected);

    // A new key goes after the section's last key; a new section at the end.
    ini.WriteInteger(QStringLiteral("Atualização"), QStringLiteral("Versão"), 3);
    // WriteBool writes true as 1.
    ini.WriteBool(QStringLiteral("Codigo"), QStringLiteral("Ligado"), true);
    // The new key lands right after Situação=N, before the blank line that ends that section.
    expected.replace("Situa\xE7\xE3o=N\r\n", "Situa\xE7\xE3o=N\r\nVers\xE3o=3\r\n");
    // A section that does not exist yet is appended after a separating blank line.
    expected += "\r\n[Codigo]\r\nLigado=1\r\n";
    EXPECT_EQ(readFile(path), expected);

    // Reopening from disk shows that the written bytes parse back to the same values.
    IniFile again(path);
    EXPECT_EQ(again.ReadString(QStringLiteral("Dados"), QStringLiteral("Dir"), QString()),
              QStringLiteral("/srv/ovani.fdb"));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("ATUALIZAÇÃO"), QStringLiteral("versão"), 0), 3);
    EXPECT_TRUE(again.ReadBool(QStringLiteral("codigo"), QStringLiteral("ligado"), false));
}

TEST_F(IniFileTest, LineFeedFilesComeBackWithCrLf)
{
    // The source uses LF alone and lacks a final newline. After a write, every line ends in CR LF,
    // the last one included.
    writeFile(path, "[A]\nx=1\n\n[B]\ny=2");
    IniFile ini(path);
    ini.WriteString(QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("3"));
    EXPECT_EQ(readFile(path), QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\nz=3\r\n"));
}

TEST_F(IniFileTest, FilesAreWrittenBackInTheEncodingTheyWereReadIn)
{
    // Each case writes raw bytes, checks the detected encoding, then rewrites the value and
    // compares the output bytes. Plain UTF-8 stays UTF-8, a leading BOM is kept, and WIN1252 stays
    // WIN1252.
    struct Case { QByteArray content; IniFile::Encoding encoding; QByteArray written; };
    const Case cases[] = {
        {"[Seção]\r\nChave=x\r\n", IniFile::Encoding::Utf8, "[Se\xC3\xA7\xC3\xA3o]\r\nChave=Jo\xC3\xA3o\r\n"},
        {"\xEF\xBB\xBF[Se\xC3\xA7\xC3\xA3o]\r\nChave=x\r\n", IniFile::Encoding::Utf8WithBom,
         "\xEF\xBB\xBF[Se\xC3\xA7\xC3\xA3o]\r\nChave=Jo\xC3\xA3o\r\n"},
        {"[Se\xE7\xE3o]\r\nChave=x\r\n", IniFile::Encoding::Win1252, "[Se\xE7\xE3o]\r\nChave=Jo\xE3o\r\n"},
        // Invalid UTF-8 (a lone continuation byte): WIN1252.
        {"[Se\xE7\xE3o]\r\nChave=\xA7\r\n", IniFile::Encoding::Win1252, "[Se\xE7\xE3o]\r\nChave=Jo\xE3o\r\n"},
    };
    for (const Case &c : cases) {
        writeFile(path, c.content);
        IniFile ini(path);
        EXPECT_EQ(ini.encoding(), c.encoding);
        // The upper-case section name still matches, and the output keeps the file's own spelling
        // of the section.
        ini.WriteString(QStringLiteral("SEÇÃO"), QStringLiteral("chave"), QStringLiteral("João"));
        EXPECT_EQ(readFile(path), c.written);
    }
}

TEST_F(IniFileTest, NewFilesAreWin1252UnlessAskedOtherwise)
{
    // Constructing from a missing path creates nothing; the first write creates the file.
    IniFile ini(path);
    EXPECT_FALSE(QFile::exists(path));  // reading a missing file creates nothing
    EXPECT_EQ(ini.ReadString(QStringLiteral("Dados"), QStringLiteral("Dir"), QStringLiteral("d")),
              QStringLiteral("d"));
    ini.WriteString(QStringLiteral("Impressora40"), QStringLiteral("Impressão"), QStringLiteral("P"));
    // With no existing bytes to copy an encoding from, the new file is written as WIN1252 with CR
    // LF.
    EXPECT_EQ(readFile(path), QByteArray("[Impressora40]\r\nImpress\xE3o=P\r\n"));

    IniFile::Options utf8;
    // newFileEncoding picks the encoding for a file that does not exist yet.
    utf8.newFileEncoding = IniFile::Encoding::Utf8;
    QString other = dir.file(QStringLiteral("utf8.ini"));
    // The write reaches disk at once, so a temporary IniFile is enough.
    IniFile(other, utf8).WriteString(QStringLiteral("S"), QStringLiteral("Nome"), QStringLiteral("中文"));
    EXPECT_EQ(readFile(other), QByteArray("[S]\r\nNome=\xE4\xB8\xAD\xE6\x96\x87\r\n"));
}

TEST_F(IniFileTest, UnwritableTextIsRefusedAndNothingChanges)
{
    writeFile(path, windowsSettingsFile());
    IniFile ini(path);
    // Each of these writes throws EConvertError: a character WIN1252 cannot hold, a value with a
    // line break that would start a new section, a key containing '=', a section name containing
    // ']', and a blank key. The file and the in-memory content stay exactly as before, so a
    // refused write leaves no partial change.
    EXPECT_THROW(ini.WriteString(QStringLiteral("Dados"), QStringLiteral("Dir"), QStringLiteral("中")),
                 EConvertError);
    EXPECT_THROW(ini.WriteString(QStringLiteral("Dados"), QStringLiteral("Dir"), QStringLiteral("a\r\n[X]")),
                 EConvertError);
    EXPECT_THROW(ini.WriteString(QStringLiteral("Dados"), QStringLiteral("a=b"), QStringLiteral("1")),
                 EConvertError);
    EXPECT_THROW(ini.WriteString(QStringLiteral("Da]dos"), QStringLiteral("a"), QStringLiteral("1")),
                 EConvertError);
    EXPECT_THROW(ini.WriteString(QStringLiteral("Dados"), QStringLiteral(" "), QStringLiteral("1")),
                 EConvertError);
    EXPECT_EQ(readFile(path), windowsSettingsFile());
    // ToBytes gives the in-memory content encoded as it would be written.
    EXPECT_EQ(ini.ToBytes(), windowsSettingsFile());
}

TEST_F(IniFileTest, SectionsAndKeysCanBeListedAndRemoved)
{
    writeFile(path, windowsSettingsFile());
    IniFile ini(path);
    // Section names come back in file order, spelled as in the file.
    EXPECT_EQ(ini.ReadSections(), QStringList({u"Atualização"_s, u"Dados"_s, u"Impressora40"_s}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("impressora40")),
              QStringList({u"Nome"_s, u"Avanço"_s, u"Impressão"_s}));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("DADOS")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Bancos")));

    // DeleteKey and EraseSection match names case-insensitively and write to disk at once.
    ini.DeleteKey(QStringLiteral("Impressora40"), QStringLiteral("AVANÇO"));
    ini.EraseSection(QStringLiteral("atualização"));
    IniFile again(path);
    EXPECT_EQ(again.ReadSections(), QStringList({u"Dados"_s, u"Impressora40"_s}));
    EXPECT_FALSE(again.ValueExists(QStringLiteral("Impressora40"), QStringLiteral("Avanço")));
    EXPECT_TRUE(again.ValueExists(QStringLiteral("Impressora40"), QStringLiteral("Impressão")));
    // Erasing the first section removes its header, its keys and the blank line after them. The
    // comment above it, which belongs to no section, stays.
    EXPECT_TRUE(readFile(path).startsWith("; configura\xE7\xE3o do sistema\r\n[Dados]"));

    // CreateSection writes an empty header that reads back as present with no keys.
    again.CreateSection(QStringLiteral("Vazia"));
    EXPECT_TRUE(IniFile(path).SectionExists(QStringLiteral("vazia")));
    EXPECT_TRUE(IniFile(path).ReadSection(QStringLiteral("vazia")).isEmpty());
}

TEST_F(IniFileTest, WriteOnUpdateKeepsChangesInMemoryUntilAsked)
{
    writeFile(path, "[A]\r\nx=1\r\n");
    IniFile::Options options;
    // With writeOnUpdate, writes stay in memory: reads see the new value, but the file changes
    // only when UpdateFile is called.
    options.writeOnUpdate = true;
    IniFile ini(path, options);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("2"));
    EXPECT_EQ(readFile(path), QByteArray("[A]\r\nx=1\r\n"));
    ini.UpdateFile();
    EXPECT_EQ(readFile(path), QByteArray("[A]\r\nx=2\r\n"));
}

TEST_F(IniFileTest, TextInMemoryLikeAnEmbeddedEndpointTable)
{
    const QString table = QStringLiteral(
        "; endereços\n[NFe_SP_P]\nUsar=NFe_SVRS_P\n\n[NFe_SVRS_P]\n"
        "NfeAutorizacao_4.00=https://nfe.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx\n");
    // An IniFile built from text has an empty FileName, and its writes change only the text in
    // memory.
    IniFile ini = IniFile::fromText(table);
    EXPECT_EQ(ini.FileName(), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("nfe_sp_p"), QStringLiteral("USAR"), QString()),
              QStringLiteral("NFe_SVRS_P"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("NFe_SVRS_P"), QStringLiteral("NFEAUTORIZACAO_4.00"), QString()),
              QStringLiteral("https://nfe.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx"));
    ini.WriteString(QStringLiteral("NFe_SP_P"), QStringLiteral("Extra"), QStringLiteral("1"));
    QString expected = table;
    expected.replace(QStringLiteral("Usar=NFe_SVRS_P\n"), QStringLiteral("Usar=NFe_SVRS_P\nExtra=1\n"));
    // ToText returns the content with CR LF line ends even though the source used LF.
    EXPECT_EQ(ini.ToText(), expected.replace(u'\n', QStringLiteral("\r\n")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());  // nothing was written anywhere

    // Bytes go through the same encoding detection as files, so this WIN1252 text reads back with
    // its accent.
    IniFile fromBytes(QByteArray("[A]\r\nNome=Jo\xE3o\r\n"));
    EXPECT_EQ(fromBytes.ReadString(QStringLiteral("a"), QStringLiteral("nome"), QString()), QStringLiteral("João"));
}

TEST_F(IniFileTest, FilesAreReplacedAtomicallyWithFoldersAndPermissions)
{
    QString nested = dir.file(QStringLiteral("a/b/c/config.ini"));
    IniFile::Options secret;
    secret.ownerOnly = true;
    // ownerOnly gives the written file mode 0600, and writing first creates the missing folders
    // a/b/c.
    IniFile(nested, secret).WriteString(QStringLiteral("S"), QStringLiteral("Senha"), QStringLiteral("x"));
    EXPECT_EQ(fileMode(nested), 0600);

    writeFile(path, "[A]\r\nx=1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    // Without ownerOnly, a rewrite keeps the existing mode, here 0640.
    IniFile(path).WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    EXPECT_EQ(fileMode(path), 0640);
    // A secret file that was readable by others is closed down.
    IniFile(path, secret).WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("3"));
    EXPECT_EQ(fileMode(path), 0600);

    // Only the two files remain: no temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({u"sistema.ini"_s}));
    EXPECT_EQ(QDir(dir.file(QStringLiteral("a/b/c"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({u"config.ini"_s}));
}

TEST_F(IniFileTest, ALinkedFileIsReplacedWhereItLies)
{
    QString real = dir.file(QStringLiteral("real/sistema.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(real).absolutePath()));
    writeFile(real, "[A]\r\nx=1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    QString link = dir.file(QStringLiteral("atalho.ini"));
    ASSERT_TRUE(QFile::link(real, link));

    // Writing through a symbolic link replaces the target in its own folder and leaves the link as
    // a link. The target keeps its 0640 mode, and its folder holds no leftover file.
    IniFile(link).WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(IniFile(real).ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("2"));
    EXPECT_EQ(fileMode(real), 0640);
    EXPECT_EQ(QDir(dir.file(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({u"sistema.ini"_s}));
}

TEST_F(IniFileTest, AFailedWriteIsReported)
{
    QString blocked = dir.file(QStringLiteral("file-not-folder"));
    writeFile(blocked, "x");
    // The parent of this path is a regular file, so the folder cannot be created and the write
    // must throw Exception.
    IniFile ini(blocked + QStringLiteral("/inside.ini"));
    EXPECT_THROW(ini.WriteString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")), Exception);
}

} // namespace
