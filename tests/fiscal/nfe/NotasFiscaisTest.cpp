/*
 * Tests the invoice list of the NF-e component: loading several documents from one text, loading a
 * Windows-1252 file, signing and schema validation with both forms of the error message, and the
 * names of an invoice's files. Each invoice comes from the fixture's NovaNota, which adds it to
 * fiscal.NotasFiscais(). Tests that load call Clear() first, so the loaded documents are the only
 * ones in the list and indices 0 and 1 follow the load order.
 */
#include "NFeFabrica.h"
#include "ServicosNFeTeste.h"
#include "TesteNFeComum.h"

#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"

#include "platform/base/Win1252.h"

#include "support/Excecoes.h"
#include "support/TestCertificates.h"

#include <QFile>

TEST_F(ServicosNFeTeste, ListaCarregaDocumentosEmOrdem)
{
    NotaFiscal &primeira = NovaNota(1401);
    NotaFiscal &segunda = NovaNota(1402);
    // The two documents are joined by a CRLF, so CarregarTexto has to split one text into two
    // invoices.
    const QString texto = primeira.GerarXML() + QStringLiteral("\r\n") + segunda.GerarXML();
    const QString chaves = primeira.NumID() + segunda.NumID();
    // The text and the keys are taken before Clear, since primeira and segunda refer to entries of
    // the list that Clear removes.
    fiscal.NotasFiscais().Clear();

    ASSERT_TRUE(fiscal.NotasFiscais().CarregarTexto(texto, false));
    ASSERT_EQ(2, fiscal.NotasFiscais().Count());
    // Comparing the joined keys checks both the keys and their order in one assertion.
    EXPECT_EQ(chaves, fiscal.NotasFiscais()[0].NumID() + fiscal.NotasFiscais()[1].NumID());
    EXPECT_EQ(1402, fiscal.NotasFiscais()[1].NFe().ide.nNF);

    // An nfeProc is one document, with its protocol, ending after </nfeProc>.
    fiscal.NotasFiscais().Clear();
    const QString processada = LerAmostraNFe(QStringLiteral("35180834128745000152550010000476121675985748-procNFe.xml"));
    // The trailing newline after </nfeProc> must not yield a second, empty document.
    ASSERT_TRUE(fiscal.NotasFiscais().CarregarTexto(processada + QStringLiteral("\n"), false));
    ASSERT_EQ(1, fiscal.NotasFiscais().Count());
    NotaFiscal &carregada = fiscal.NotasFiscais()[0];
    EXPECT_EQ(chaveAmostra, carregada.NumID());
    EXPECT_EQ(100, carregada.cStat());
    // The loaded protocol's status 100 is what makes the invoice count as confirmed.
    EXPECT_TRUE(carregada.Confirmada());
    // XMLOriginal keeps the whole nfeProc, protocol included, not only the NFe element.
    EXPECT_TRUE(carregada.XMLOriginal().trimmed().endsWith(QStringLiteral("</nfeProc>")));
    EXPECT_FALSE(carregada.NFe().procNFe.nProt.isEmpty());
}

TEST_F(ServicosNFeTeste, ListaCarregaArquivoEmWindows1252)
{
    NotaFiscal &nota = NovaNota(1403);
    nota.NFe().infAdic.infCpl = QStringLiteral("Observação");
    // With RetirarAcentos off, the accented text survives generation, so the comparison further
    // down can expect it unchanged.
    fiscal.Configuracoes().Geral().RetirarAcentos = false;
    QString xml = nota.GerarXML();
    const QString chave = nota.NumID();
    fiscal.NotasFiscais().Clear();
    const QString arquivo = programa.file(QStringLiteral("nota.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file holds Windows-1252 bytes rather than UTF-8, so loading must decode that encoding to
    // give back "Observação".
    f.write(Win1252::encode(xml));
    f.close();

    ASSERT_TRUE(fiscal.NotasFiscais().CarregarArquivo(arquivo, false));
    ASSERT_EQ(1, fiscal.NotasFiscais().Count());
    // NomeArq records the path the invoice was loaded from.
    EXPECT_EQ(arquivo, fiscal.NotasFiscais()[0].NomeArq);
    EXPECT_EQ(chave, fiscal.NotasFiscais()[0].NumID());
    EXPECT_EQ(QStringLiteral("Observação"), fiscal.NotasFiscais()[0].NFe().infAdic.infCpl);
    // A missing file throws, and the following check shows the failed load leaves the list as it
    // was.
    EXPECT_THROW(fiscal.NotasFiscais().CarregarArquivo(programa.file(QStringLiteral("nao-existe.xml"))), Exception);
    EXPECT_EQ(1, fiscal.NotasFiscais().Count());
}

TEST_F(ServicosNFeTeste, AssinaturaEValidacaoDaNota)
{
    NotaFiscal &nota = NovaNota(1404);
    nota.Assinar();
    EXPECT_TRUE(nota.NFe().infNFeSupl.qrCode.isEmpty());
    // After signing, the original XML is the signed one.
    EXPECT_EQ(nota.XMLAssinadoAtual(), nota.XMLOriginal());
    EXPECT_FALSE(nota.NFe().signature.DigestValue.isEmpty());
    // The signature's reference is "#NFe" followed by the key.
    EXPECT_EQ(QStringLiteral("#NFe") + nota.NumID(), nota.NFe().signature.URI);
    EXPECT_NO_THROW(nota.Validar());
    // Signed, it is saved where the settings say.
    EXPECT_TRUE(QFile::exists(nota.CalcularNomeArquivoCompleto()));

    // A schema error: the invoice number in the message, the validator's
    // own text only when ExibirErroSchema is on.
    NotaFiscal &ruim = NovaNota(1405);
    // A three-digit NCM passes signing but breaks the schema, so only Validar fails.
    ruim.NFe().det[0].prod.NCM = QStringLiteral("123");
    ruim.Assinar();
    const QString completa = MensagemDe([&] { ruim.Validar(); });
    EXPECT_TRUE(completa.startsWith(QStringLiteral("Falha na validação dos dados da nota: 1405\r\n"))) << completa.toStdString();
    // The thrown message is the one ErroValidacaoCompleto keeps.
    EXPECT_EQ(ruim.ErroValidacaoCompleto(), completa);
    EXPECT_TRUE(completa.contains(QStringLiteral("NCM")));
    // With ExibirErroSchema off, the same failure gives the short ErroValidacao text, without the
    // validator's mention of NCM.
    fiscal.Configuracoes().Geral().ExibirErroSchema = false;
    const QString curta = MensagemDe([&] { ruim.Validar(); });
    EXPECT_EQ(ruim.ErroValidacao(), curta);
    EXPECT_FALSE(curta.contains(QStringLiteral("NCM")));

    // Signing checks the issuer against the certificate.
    NotaFiscal &outroEmitente = NovaNota(1406);
    // A CNPJ other than the certificate's makes Assinar throw EFiscalDFeException.
    outroEmitente.NFe().emit.CNPJCPF = QStringLiteral("34128745000152");
    EXPECT_THROW(outroEmitente.Assinar(), EFiscalDFeException);
}

TEST_F(ServicosNFeTeste, NomesDosArquivosDaNota)
{
    // A bare Add gives an invoice with no key, so naming its file throws.
    NotaFiscal &nota = fiscal.NotasFiscais().Add();
    EXPECT_EQ(QStringLiteral("ID Inválido. Impossível Salvar XML"), MensagemDe([&] { nota.CalcularNomeArquivo(); }));
    NotaFiscal &outra = NovaNota(1407);
    // GerarXML fills in the key that CalcularNomeArquivo builds the name from.
    outra.GerarXML();
    EXPECT_EQ(outra.NumID() + QStringLiteral("-nfe.xml"), outra.CalcularNomeArquivo());
    // An absolute name is used as it is and the folder argument is ignored; a relative name is
    // joined to the given folder.
    EXPECT_EQ(QStringLiteral("/pasta/propria/a.xml"),
              outra.CalcularNomeArquivoCompleto(QStringLiteral("/pasta/propria/a.xml"), QStringLiteral("/ignorada")));
    EXPECT_EQ(QStringLiteral("/outra/b.xml"), outra.CalcularNomeArquivoCompleto(QStringLiteral("b.xml"), QStringLiteral("/outra")));
    // With no arguments the folder is PathNFe, which the fixture sets under the program folder.
    EXPECT_TRUE(outra.CalcularNomeArquivoCompleto().startsWith(programa.file(QStringLiteral("NFe/Emitidas"))));

    TFiscalDFe generico;
    // The list's constructor rejects an owner that is not a TFiscalNFe.
    EXPECT_EQ(QStringLiteral("AOwner deve ser do tipo TFiscalNFe"), MensagemDe([&] { TNotasFiscais lista(&generico); }));
}
