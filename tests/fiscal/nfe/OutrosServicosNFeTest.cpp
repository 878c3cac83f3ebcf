/*
 * Tests the NF-e web services other than the invoice send: registration lookup, CSC
 * administration, document distribution, the generic send, the HTTPS rule and the checks the test
 * authority makes on requests. Each test sets the public fields of a service reached through
 * fiscal.WebServices(), calls Executar, and then reads cStat, the parsed reply or the raw
 * RespostaXml. sefaz, the test authority, records each request, the calls per service and every
 * refusal, and can be programmed per service (S) to delay its answer. Executar returning true
 * means a reply arrived, even when that reply is a rejection.
 */
#include "ServicosNFeTeste.h"

#include "fiscal/dfe/uRetDistDFeInt.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uAdministrarCSCNFCe.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uDistribuicaoDFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeConsultaCadastro.h"
#include "fiscal/nfe/uNFeEnvioWebService.h"
#include "fiscal/nfe/uNFeStatusServico.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uRetAdmCSCNFCe.h"
#include "fiscal/nfe/uRetConsCad.h"
#include "fiscal/nfe/uWebServices.h"

#include "support/Excecoes.h"
#include "support/TestCertificates.h"

#include <QDir>

using S = TestTaxAuthorityNFe::Servico;

TEST_F(ServicosNFeTeste, ConsultaDeCadastro)
{
    TNFeConsultaCadastro &cadastro = fiscal.WebServices().ServicoCadastro();
    cadastro.UF = QStringLiteral("SP");
    cadastro.CNPJ = QString::fromLatin1(TestCertificates::kCNPJ);
    // The certificate's CNPJ is registered at the test authority, so the lookup finds exactly one
    // record with status 111.
    ASSERT_TRUE(cadastro.Executar()) << cadastro.Mensagem.toStdString();
    EXPECT_EQ(111, cadastro.cStat);
    ASSERT_EQ(1, cadastro.RetConsCad().InfCad.Count());
    EXPECT_EQ(QString::fromLatin1(TestCertificates::kRazaoSocial), cadastro.RetConsCad().InfCad[0].xNome);
    EXPECT_EQ(3550308, cadastro.RetConsCad().InfCad[0].cMun);

    // A CNPJ the authority does not know makes Executar return false, with status 259 and the
    // rejection text in Mensagem.
    cadastro.CNPJ = QStringLiteral("11444777000161");
    EXPECT_FALSE(cadastro.Executar());
    EXPECT_EQ(259, cadastro.cStat);
    EXPECT_EQ(QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"), cadastro.Mensagem);
}

TEST_F(ServicosNFeTeste, AdministracaoDoCSC)
{
    // The CSC service belongs to NFC-e, so the model is switched before the service is used.
    fiscal.Configuracoes().Geral().SetModeloDF(TfscModeloDF::moNFCe);
    TAdministrarCSCNFCe &csc = fiscal.WebServices().ServicoCSC();
    csc.raizCNPJ = QStringLiteral("11222333");
    csc.indOp = TfscOperacaoCSC::ocConsultaCSC;
    ASSERT_TRUE(csc.Executar()) << csc.Mensagem.toStdString();
    EXPECT_EQ(150, csc.RetAdmCSC().cStat);
    ASSERT_EQ(1, csc.RetAdmCSC().dadosCsc.Count());
    EXPECT_EQ(1, csc.RetAdmCSC().dadosCsc[0].idCsc);

    // A new CSC gets id 2, one more than the id the consultation above returned, because the
    // authority keeps its state between calls.
    csc.indOp = TfscOperacaoCSC::ocNovoCSC;
    ASSERT_TRUE(csc.Executar());
    EXPECT_EQ(151, csc.RetAdmCSC().cStat);
    EXPECT_EQ(2, csc.RetAdmCSC().dadosCsc[0].idCsc);
    // The last recorded request shows which path the CSC call used.
    EXPECT_EQ(QByteArrayLiteral("/ws/CscNFCe.asmx"), sefaz.Requisicoes().last().caminho);
}

TEST_F(ServicosNFeTeste, DistribuicaoDeDocumentos)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &nota = NovaNota(1101);
    // The sent invoice is what the distribution below hands back as a document.
    ASSERT_TRUE(fiscal.Enviar(1, false));
    const QString chave = nota.NumID();

    TArquivosConfNFe &arquivos = fiscal.Configuracoes().Arquivos();
    // Downloaded documents are written under the program's Downloads folder, and ListaArquivos
    // names each file, here key + "-nfe.xml".
    arquivos.DownloadDFe.PathDownload = programa.file(QStringLiteral("Downloads"));
    TDistribuicaoDFe &distribuicao = fiscal.WebServices().ServicoDistribuicao();
    distribuicao.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
    distribuicao.cUFAutor = 35;
    distribuicao.ultNSU = QStringLiteral("0");
    ASSERT_TRUE(distribuicao.Executar()) << distribuicao.Mensagem.toStdString();
    EXPECT_EQ(138, distribuicao.RetDistDFeInt().cStat);
    EXPECT_EQ(QStringList{chave + QStringLiteral("-nfe.xml")}, distribuicao.ListaArquivos);
    EXPECT_TRUE(ArquivosEm(QStringLiteral("Downloads")).join(u' ').contains(chave + QStringLiteral("-nfe.xml")));
    // The distribution point takes no SOAP header.
    EXPECT_FALSE(sefaz.Requisicoes().last().corpo.contains("Header"));

    // From the last NSU on there is nothing new.
    distribuicao.ultNSU = distribuicao.RetDistDFeInt().ultNSU;
    ASSERT_TRUE(distribuicao.Executar());
    EXPECT_EQ(137, distribuicao.RetDistDFeInt().cStat);
    EXPECT_TRUE(distribuicao.ListaArquivos.isEmpty());
}

// The distribution's answers carry documents: they have the download
// deadline, not the deadline of the other calls.
TEST_F(ServicosNFeTeste, DistribuicaoEsperaAlemDoTempoLimiteDasOutrasChamadas)
{
    // The general timeout is 1000, and the distribution is programmed to answer after 1500.
    fiscal.Configuracoes().WebServices().SetTimeOut(1000);
    sefaz.Programar(S::Distribuicao, {1500, false, 0});
    TDistribuicaoDFe &distribuicao = fiscal.WebServices().ServicoDistribuicao();
    distribuicao.CNPJCPF = QString::fromLatin1(TestCertificates::kCNPJ);
    distribuicao.cUFAutor = 35;
    distribuicao.ultNSU = QStringLiteral("0");
    // The distribution still succeeds because it uses the download deadline.
    ASSERT_TRUE(distribuicao.Executar()) << distribuicao.Mensagem.toStdString();
    EXPECT_EQ(137, distribuicao.RetDistDFeInt().cStat);

    // The same delay on the status service passes the 1000 timeout, so that call throws.
    sefaz.Programar(S::Status, {1500, false, 0});
    EXPECT_FALSE(MensagemDe([&] { fiscal.WebServices().ServicoStatus().Executar(); }).isEmpty());
}

TEST_F(ServicosNFeTeste, EnvioGenericoDevolveOCorpoDaResposta)
{
    // Saving is switched on in both settings, and the generic send must still save nothing.
    fiscal.Configuracoes().Geral().Salvar = true;
    fiscal.Configuracoes().WebServices().Salvar = true;
    TNFeEnvioWebService &generico = fiscal.WebServices().ServicoGenerico();
    generico.UrlEnvio = sefaz.Url(S::Status);
    generico.SoapAction = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    generico.XmlEnvio = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                       "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
    ASSERT_TRUE(generico.Executar()) << generico.Mensagem.toStdString();
    // Versao is expected to be 4.00, the versao of the XML that was sent.
    EXPECT_EQ(QStringLiteral("4.00"), generico.Versao());
    EXPECT_TRUE(generico.RespostaXml.contains(QStringLiteral("<cStat>107</cStat>")));
    // No refusals means the request passed the authority's schema check.
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    // Nothing is saved, whatever the settings say.
    EXPECT_EQ(QStringList(), ArquivosEm(QStringLiteral("Docs")));
}

// An "http://" address never reaches the authority in clear text: from the
// endpoint table beside the program, or given by code to the generic send,
// it is refused before anything is sent.
TEST_F(ServicosNFeTeste, EnderecoSemHttpsNuncaEChamado)
{
    const QString arquivo = programa.file(QStringLiteral("FiscalNFeServicos.ini"));
    QString tabela = LerArquivo(arquivo);
    // This guard makes sure the replacement actually changes the table.
    ASSERT_TRUE(tabela.contains(QStringLiteral("https://")));
    tabela.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    QFile escrita(arquivo);
    ASSERT_TRUE(escrita.open(QIODevice::WriteOnly | QIODevice::Truncate));
    escrita.write(tabela.toUtf8());
    escrita.close();

    // The status service must throw with a message naming the service and the refused address.
    const QString erro = MensagemDe([&] { fiscal.WebServices().ServicoStatus().Executar(); });
    EXPECT_TRUE(erro.contains(QStringLiteral("O endereço do serviço \"NfeStatusServico\" não usa HTTPS e foi recusado: http://")))
        << erro.toStdString();

    TNFeEnvioWebService &generico = fiscal.WebServices().ServicoGenerico();
    generico.UrlEnvio = sefaz.Url(S::Status).replace(QStringLiteral("https://"), QStringLiteral("http://"));
    generico.SoapAction = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    generico.XmlEnvio = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                       "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
    EXPECT_TRUE(MensagemDe([&] { generico.Executar(); }).contains(QStringLiteral("não usa HTTPS e foi recusado")));
    // Zero calls to the status endpoint shows the refusal happens before anything is sent.
    EXPECT_EQ(0, sefaz.Chamadas(S::Status));
}

TEST_F(ServicosNFeTeste, AutoridadeConfereEsquemaEAssinaturaDosPedidos)
{
    NotaFiscal &nota = NovaNota(1601);
    // The amount is altered after signing, so the DigestValue no longer matches the content.
    nota.Assinar();
    QString adulterada = nota.XMLAssinadoAtual();
    adulterada.replace(QStringLiteral("<vNF>21.00</vNF>"), QStringLiteral("<vNF>2.10</vNF>"));
    // Taking the text from "<NFe" drops the XML declaration so the element can sit inside enviNFe.
    const qsizetype inicio = adulterada.indexOf(QLatin1String("<NFe"));
    TNFeEnvioWebService &generico = fiscal.WebServices().ServicoGenerico();
    generico.UrlEnvio = sefaz.Url(S::Autorizacao);
    generico.SoapAction = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4");
    generico.XmlEnvio = QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
                                       "<indSinc>1</indSinc>")
                        + adulterada.mid(inicio) + QStringLiteral("</enviNFe>");
    // Executar succeeds because a reply arrived; the rejection, status 297, is in RespostaXml.
    ASSERT_TRUE(generico.Executar());
    EXPECT_TRUE(generico.RespostaXml.contains(QStringLiteral("<cStat>297</cStat>"))) << generico.RespostaXml.toStdString();
    // The authority stored no invoice for the key and recorded exactly one refusal, about the
    // digest.
    EXPECT_FALSE(sefaz.Nota(nota.NumID()).has_value());
    ASSERT_EQ(1, sefaz.Recusas().size());
    EXPECT_TRUE(sefaz.Recusas()[0].contains(QStringLiteral("DigestValue difere do calculado")));

    // A request outside its schema is refused as a whole.
    generico.UrlEnvio = sefaz.Url(S::Status);
    // Leaving cUF out takes the request outside its schema, giving status 215 and a refusal that
    // names the schema file.
    generico.XmlEnvio = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                       "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServ>");
    ASSERT_TRUE(generico.Executar());
    EXPECT_TRUE(generico.RespostaXml.contains(QStringLiteral("<cStat>215</cStat>")));
    EXPECT_TRUE(sefaz.Recusas().last().startsWith(QStringLiteral("Esquema consStatServ_v4.00.xsd")));
}
