// The point-of-sale action log: scrambled beside the executable, one line
// per sale created in the point-of-sale edition, appended under a lock.

#include "OvaniTestSupport.h"

#include "core/EncryptIt.h"
#include "platform/base/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <future>
#include <thread>

class OvaniAcaoPDVTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_SITUACAO) VALUES (7, '1', 'A')");
        executar("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME) VALUES (2, 'JOÃO')");
    }

    TdtmOvani &pontoDeVenda()
    {
        TdtmOvani &o = ovani();
        sistema().Modulo = QStringLiteral("QZV");
        o.tblSeries.Open();
        o.tblVendas.Open();
        return o;
    }

    QString arquivoLog() const { return caminhoPrograma() + QStringLiteral("sys86.dll"); }

    // The log's lines, unscrambled.
    QStringList linhasLog()
    {
        const QString texto = caminhoPrograma() + QStringLiteral("leitura.txt");
        DecryptFile(arquivoLog(), texto, 9518);
        QFile arquivo(texto);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        QStringList linhas = Win1252::decode(arquivo.readAll()).split(QStringLiteral("\r\n"));
        arquivo.close();
        QFile::remove(texto);
        EXPECT_EQ(linhas.takeLast(), QString()); // every line ends with CR LF
        return linhas;
    }

    // Only the log is left in the program folder (with sistema.ini).
    QStringList arquivosPrograma() const
    {
        return QDir(caminhoPrograma()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(OvaniAcaoPDVTest, EverySaleCreatedAtAPointOfSaleIsLogged)
{
    TdtmOvani &o = pontoDeVenda();
    o.tblVendas.Append();
    o.tblVendas.FieldByName("ID_VENDEDOR").SetAsInteger(2);
    o.tblVendas.FieldByName("CD_VENDA").SetAsString("00041");
    o.tblVendas.FieldByName("CD_NFCE").SetAsString("123");
    o.RegistrarAcaoPDV(QStringLiteral("Criou"));
    o.tblVendas.Cancel();
    o.tblVendas.Append(); // a sale without seller: created, logged

    const QStringList linhas = linhasLog();
    ASSERT_EQ(linhas.size(), 3);
    const QRegularExpression formato(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] "));
    for (const QString &linha : linhas)
        EXPECT_TRUE(formato.match(linha).hasMatch()) << linha.toStdString();
    EXPECT_EQ(linhas[0].mid(22), QString::fromUtf8("Venda: ; NFCe: ; Vendendor:; Ação:Criou"));
    EXPECT_EQ(linhas[1].mid(22), QString::fromUtf8("Venda: 00041; NFCe: 123; Vendendor:JOÃO; Ação:Criou"));
    EXPECT_EQ(linhas[2].mid(22), QString::fromUtf8("Venda: ; NFCe: ; Vendendor:; Ação:Criou"));
    // Scrambled, and no plain copy left behind.
    QFile log(arquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("Venda"));
    EXPECT_EQ(arquivosPrograma(), QStringList({"sistema.ini", "sys86.dll"}));
    o.tblVendas.Cancel();
}

TEST_F(OvaniAcaoPDVTest, OtherEditionsTouchNoFile)
{
    TdtmOvani &o = ovani();
    o.tblSeries.Open();
    o.tblVendas.Open();
    o.tblVendas.Append();
    o.RegistrarAcaoPDV(QStringLiteral("Criou"));
    o.tblVendas.Cancel();
    EXPECT_EQ(arquivosPrograma(), QStringList{"sistema.ini"});
}

TEST_F(OvaniAcaoPDVTest, ALogThatCannotBeReadOrWrittenIsLeftAsItIs)
{
    TdtmOvani &o = pontoDeVenda();
    o.tblVendas.Append();
    o.tblVendas.Cancel();
    auto conteudo = [this] {
        QFile log(arquivoLog());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    const QByteArray antes = conteudo();
    ASSERT_FALSE(antes.isEmpty());

    // The log cannot be unscrambled into the work file: the sale goes on,
    // the log keeps its lines (it is not replaced by the new line alone).
    const QString trabalho = caminhoPrograma() + QStringLiteral("temp.txt");
    ASSERT_TRUE(QDir().mkdir(trabalho));
    o.tblVendas.Append();
    o.tblVendas.Cancel();
    EXPECT_EQ(conteudo(), antes);
    QDir().rmdir(trabalho);

    // A log this user may not read, and a folder this user may not write
    // (permissions bind users other than the superuser only).
    QFile::setPermissions(arquivoLog(), QFileDevice::WriteOwner);
    if (!QFile(arquivoLog()).open(QIODevice::ReadOnly)) {
        o.tblVendas.Append();
        o.tblVendas.Cancel();
        QFile::setPermissions(arquivoLog(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(conteudo(), antes);
    }
    QFile::setPermissions(arquivoLog(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QFileDevice::Permissions pasta = QFileInfo(caminhoPrograma()).permissions();
    QFile::setPermissions(caminhoPrograma(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFile(caminhoPrograma() + QStringLiteral("sonda")).open(QIODevice::WriteOnly)) {
        o.tblVendas.Append();
        o.tblVendas.Cancel();
        EXPECT_EQ(conteudo(), antes);
    }
    QFile::setPermissions(caminhoPrograma(), pasta);
    QFile::remove(caminhoPrograma() + QStringLiteral("sonda"));
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_EQ(linhasLog().size(), 1);
}

TEST_F(OvaniAcaoPDVTest, AnAppendWaitsForAnotherInstanceHoldingTheLog)
{
    TdtmOvani &o = pontoDeVenda();
    o.tblVendas.Append();
    o.tblVendas.Cancel();
    // Another instance appends its own line while holding the lock.
    QLockFile outra(arquivoLog() + QStringLiteral(".lock"));
    ASSERT_TRUE(outra.tryLock(0));
    std::future<void> escrita = std::async(std::launch::async, [this, &outra] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const QString texto = caminhoPrograma() + QStringLiteral("outra.txt");
        DecryptFile(arquivoLog(), texto, 9518);
        QFile arquivo(texto);
        arquivo.open(QIODevice::Append);
        arquivo.write("[outra instancia]\r\n");
        arquivo.close();
        EncryptFile(texto, arquivoLog(), 9518);
        QFile::remove(texto);
        outra.unlock();
    });
    o.tblVendas.Append();
    o.tblVendas.Cancel();
    escrita.get();
    const QStringList linhas = linhasLog();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1], "[outra instancia]");
}
