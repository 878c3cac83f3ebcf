/*
 * Exercises the NFe component against a test tax authority: NFC-e sending with and without a CSC,
 * both QR code versions, contingency data and its check digit, the authorisation rule by version,
 * model and state, and the link to a printout. Tests on ServicosNFeTeste share the `fiscal`
 * component and the `sefaz` double. Each one configures the component, adds invoices with NovaNota
 * and sends them. Only then does it read the results and the requests the double recorded.
 */
#include "AssinaturaNFe.h"
#include "NFeFabrica.h"
#include "ServicosNFeTeste.h"
#include "TesteNFeComum.h"
#include "ValidadorEsquema.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uDANFeNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"

#include "support/Excecoes.h"
#include "support/FiscalFixtures.h"

#include <QCryptographicHash>

using S = TestTaxAuthorityNFe::Servico;

namespace {

// A printout that records what the component asked of it.
class DANFeRegistrador : public TFiscalComponent, public TDANFeNFe {
public:
    TFiscalComponent &ComponenteDANFe() override { return *this; }
    void SetFiscalNFe(TFiscalNFe *AFiscalNFe) override { vinculado = AFiscalNFe; }
    // The landscape layout is returned so the test can see a new invoice copy it into ide.tpImp.
    TfscTipoImpressao TipoDANFE() const override { return TfscTipoImpressao::tiPaisagem; }
    QString PathPDF() override { return QStringLiteral("/tmp/pdf/"); }
    void ImprimirDANFE(const TNFe *NFe) override { impressas.append(NFe ? NFe->ide.nNF : 0); }
    void ImprimirDANFEPDF(const TNFe *NFe) override { pdfs.append(NFe ? NFe->ide.nNF : 0); }

    // Set through SetFiscalNFe when the component's SetDANFE runs; the test compares it with the
    // component to show the link goes both ways.
    TFiscalNFe *vinculado = nullptr;
    // Invoice numbers (ide.nNF) in call order, with 0 recorded for a null invoice.
    QList<int> impressas;
    QList<int> pdfs;
};

// Uppercase hex SHA-1 of the UTF-8 bytes, the form in which the expected QR code hashes are built.
QString Sha1Hex(const QString &Texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(Texto.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
}

} // namespace

// An NFC-e with no IdCSC or CSC must throw the message below before anything reaches the service,
// so the QR code stays empty and the double records no request.
TEST_F(ServicosNFeTeste, NFCeSemCSCEhRecusada)
{
    fiscal.Configuracoes().Geral().SetModeloDF(TfscModeloDF::moNFCe);
    NotaFiscal &nota = NovaNota(1201);
    NFeVendaConsumidor(nota.NFe());
    nota.NFe().emit.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
    // The supplement is emptied so any QR code found afterwards could only come from the send.
    nota.NFe().infNFeSupl = TinfNFeSupl();
    EXPECT_EQ(QStringLiteral("O CSC (Código de Segurança do Contribuinte) e o seu identificador (IdCSC) não estão "
                             "configurados: informe-os para emitir NFC-e."),
              MensagemDe([&] { fiscal.Enviar(1, false, true); }));
    EXPECT_TRUE(nota.NFe().infNFeSupl.qrCode.isEmpty());
    EXPECT_EQ(0, sefaz.Requisicoes().size());
}

TEST_F(ServicosNFeTeste, NFCeComQRCodeAssinadaEAutorizada)
{
    TGeralConfNFe &geral = fiscal.Configuracoes().Geral();
    geral.SetModeloDF(TfscModeloDF::moNFCe);
    geral.SetIdCSC(QStringLiteral("1"));
    geral.SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    geral.VersaoQRCode = TfscVersaoQrCode::veqr200;
    NotaFiscal &nota = NovaNota(1202);
    NFeVendaConsumidor(nota.NFe());
    nota.NFe().emit.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
    nota.NFe().ide.dEmi = DataHoraFiscal(QDate::currentDate(), QTime(9, 0));
    nota.NFe().infNFeSupl = TinfNFeSupl();

    // On failure, the reason of the first unconfirmed invoice explains it.
    ASSERT_TRUE(fiscal.Enviar(2, false, true)) << fiscal.WebServices().NaoConfirmadas.value(0).xMotivo.toStdString();
    EXPECT_EQ(100, nota.cStat());
    // Version 2 parameters are the key, 2 and 2, then the IdCSC and a hash; the hash covers
    // everything before it without the last pipe, with the CSC appended directly.
    const QString parametros = nota.NumID() + QStringLiteral("|2|2|");
    EXPECT_EQ(QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") + parametros + QStringLiteral("1|")
                  + Sha1Hex(parametros + QStringLiteral("1") + geral.CSC()),
              nota.NFe().infNFeSupl.qrCode);
    EXPECT_EQ(QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"), nota.NFe().infNFeSupl.urlChave);
    // The supplement went in after signing: the signature still verifies.
    QString saida;
    EXPECT_TRUE(VerificadoPeloXmlSec1(nota.XMLAssinadoAtual(), saida)) << saida.toStdString();
    EXPECT_EQ(QStringList(), sefaz.Recusas());
}

// The date-time and the digest value go in as hex of their bytes, and vNF and vICMS with two
// decimals. The IdCSC is padded to six digits, so 2 becomes 000002. cHashQRCode is the SHA-1 of
// all parameters up to the padded token, with the CSC appended.
TEST_F(ServicosNFeTeste, QRCodeDaVersao1)
{
    TGeralConfNFe &geral = fiscal.Configuracoes().Geral();
    geral.SetIdCSC(QStringLiteral("2"));
    geral.SetCSC(QStringLiteral("ABCDEF"));
    const QString chave = QStringLiteral("35240111222333000181650030000012341000012346");
    const QString url = fiscal.GetURLQRCode(35, TfscTipoAmbiente::taHomologacao, chave, QStringLiteral("12345678909"),
                                            Quando(2024, 1, 15, 10, 30), Moeda(21), Moeda(3.78),
                                            QStringLiteral("abc="), 4.0);
    const QString dataHora = QString::fromLatin1(QByteArray("2024-01-15T10:30:00-03:00").toHex());
    const QString digest = QString::fromLatin1(QByteArray("abc=").toHex());
    const QString parametros = QStringLiteral("chNFe=") + chave + QStringLiteral("&nVersao=100&tpAmb=2&cDest=12345678909&dhEmi=")
                               + dataHora + QStringLiteral("&vNF=21.00&vICMS=3.78&digVal=") + digest
                               + QStringLiteral("&cIdToken=");
    EXPECT_EQ(QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?") + parametros
                  + QStringLiteral("000002&cHashQRCode=") + Sha1Hex(parametros + QStringLiteral("000002ABCDEF")),
              url);
}

TEST(TFiscalNFe, DadosDeContingenciaEDigitoModulo11)
{
    TFiscalNFe fiscal;
    TNFe nfe;
    NFeExportacao(nfe);
    nfe.ide.tpEmis = TfscTipoEmissao::teFSDA;
    nfe.ide.dEmi = Quando(2024, 5, 7, 9);
    const QString dados = fiscal.GerarDadosContingencia(nfe);
    ASSERT_EQ(36, dados.size());
    // An FSDA export invoice starts with 995 and fourteen zeros where the recipient's document
    // goes.
    EXPECT_TRUE(dados.startsWith(QStringLiteral("995") + QString(14, u'0'))) << dados.toStdString();
    // Characters 33 and 34 carry the day of dEmi, so the 7th gives 07, leaving the check digit at
    // 35.
    EXPECT_EQ(QStringLiteral("07"), dados.mid(33, 2));
    int digito = -1;
    ASSERT_TRUE(TFiscalNFe::Modulo11Contingencia(dados.left(35), digito));
    EXPECT_EQ(dados.right(1).toInt(), digito);

    TNFe interna;
    NFeBase(interna);
    const QString normal = fiscal.GerarDadosContingencia(interna);
    // State of the recipient's municipality, a normal issue, the CPF filled to 14 digits, the total in cents.
    EXPECT_EQ(QStringLiteral("35") + QStringLiteral("0") + QStringLiteral("00068834846982") + QStringLiteral("00000000002100")
                  + QStringLiteral("12") + QStringLiteral("20"),
              normal.left(35));

    // Weights 4, 3, 2, 9, 8, 7, ...: 1 x 4 + 1 x 7 = 11, a multiple of 11, gives 0; 4 alone gives 11 - 4.
    EXPECT_TRUE(TFiscalNFe::Modulo11Contingencia(QStringLiteral("100001") + QString(29, u'0'), digito));
    EXPECT_EQ(0, digito);
    EXPECT_TRUE(TFiscalNFe::Modulo11Contingencia(QStringLiteral("1") + QString(34, u'0'), digito));
    EXPECT_EQ(7, digito);
    // A three-character string is refused.
    EXPECT_FALSE(TFiscalNFe::Modulo11Contingencia(QStringLiteral("123"), digito));
}

// Under 3.10, model 65 is an authorisation in state 35 but not in 13, while model 55 is one in 13.
// Under 3.00, model 55 in 35 is not. Under 4.00, model 65 in 13 is.
TEST(TFiscalNFe, RegraDaAutorizacao)
{
    TFiscalNFe fiscal;
    EXPECT_FALSE(fiscal.EhAutorizacao(TfscVersaoDF::ve310, 65, 13));
    EXPECT_TRUE(fiscal.EhAutorizacao(TfscVersaoDF::ve310, 65, 35));
    EXPECT_TRUE(fiscal.EhAutorizacao(TfscVersaoDF::ve310, 55, 13));
    EXPECT_FALSE(fiscal.EhAutorizacao(TfscVersaoDF::ve300, 55, 35));
    EXPECT_TRUE(fiscal.EhAutorizacao(TfscVersaoDF::ve400, 65, 13));
    EXPECT_EQ(QStringLiteral("NFe"), fiscal.GetNomeModeloDFe());
    EXPECT_EQ(QStringLiteral("consStatServ"), fiscal.GetNomeSchema(QStringLiteral("NfeStatusServico")));
    EXPECT_EQ(QString(), fiscal.GetNomeSchema(QStringLiteral("Inexistente")));
}

TEST_F(ServicosNFeTeste, DANFEVinculadoImprimeAsConfirmadas)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    auto danfe = std::make_unique<DANFeRegistrador>();
    fiscal.SetDANFE(danfe.get());
    EXPECT_EQ(&fiscal, danfe->vinculado);
    // A new invoice takes the printout's layout as its print form.
    EXPECT_EQ(TfscTipoImpressao::tiPaisagem, fiscal.NotasFiscais().Add().NFe().ide.tpImp);
    // The invoice added only to read tpImp is removed, so the batch holds just the two below.
    fiscal.NotasFiscais().Clear();
    NotaFiscal &boa = NovaNota(1301);
    NotaFiscal &rejeitada = NovaNota(1302);
    // Signing comes before the rejection, which is keyed by the invoice's NumID.
    fiscal.NotasFiscais().Assinar();
    sefaz.Rejeitar(rejeitada.NumID(), 778, QStringLiteral("Rejeição: Informado NCM inexistente"));
    // Only the confirmed invoice is printed; 1302, rejected with 778, never reaches ImprimirDANFE.
    ASSERT_TRUE(fiscal.Enviar(3, true));
    EXPECT_EQ(QList<int>{1301}, danfe->impressas);

    // A printout destroyed first unlinks itself.
    danfe.reset();
    EXPECT_EQ(nullptr, fiscal.DANFE());
    // The single invoice and the collection word the missing printout differently (DANFe and
    // DANFE), so both messages are checked verbatim.
    EXPECT_EQ(QStringLiteral("Componente DANFe não associado."), MensagemDe([&] { boa.Imprimir(); }));
    EXPECT_EQ(QStringLiteral("Componente DANFE não associado."), MensagemDe([&] { fiscal.NotasFiscais().Imprimir(); }));
}
