#include "ServicosNFeTeste.h"
#include "ValidadorEsquema.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeRetRecepcao.h"
#include "fiscal/nfe/uNFeStatusServico.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uWebServices.h"

#include "support/Excecoes.h"
#include "support/FiscalFixtures.h"

using S = TestTaxAuthorityNFe::Servico;

namespace {

QString EsquemaProcNFe()
{
    return FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"));
}

} // namespace

TEST_F(ServicosNFeTeste, StatusDoServicoEmOperacao)
{
    TNFeStatusServico &status = fiscal.WebServices().ServicoStatus();
    ASSERT_TRUE(status.Executar()) << status.Mensagem.toStdString();
    EXPECT_EQ(107, status.cStat);
    EXPECT_EQ(QStringLiteral("Serviço em Operação"), status.xMotivo);
    EXPECT_EQ(35, status.cUF);
    EXPECT_EQ(1, status.tMed);
    EXPECT_EQ(QStringLiteral("4.00"), status.versao);
    EXPECT_EQ(TStatusFiscalNFe::stIdle, fiscal.Status());
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    // The request went to the state's status service, without a SOAP header.
    const QList<TestTaxAuthority::Requisicao> pedidos = sefaz.Requisicoes();
    ASSERT_EQ(1, pedidos.size());
    EXPECT_EQ(QByteArrayLiteral("/ws/NFeStatusServico4.asmx"), pedidos[0].caminho);
    EXPECT_FALSE(pedidos[0].corpo.contains("Header"));
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("Status Código: 107")));

    sefaz.DefinirStatusServico(108, QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)"));
    EXPECT_FALSE(status.Executar());
    EXPECT_EQ(108, status.cStat);
    EXPECT_TRUE(status.Mensagem.startsWith(QStringLiteral("Serviço Paralisado")));
}

TEST_F(ServicosNFeTeste, LoteDeTresAutorizadoDepoisDeUmaRespostaEmProcessamento)
{
    sefaz.DefinirConsultasEmProcessamento(1);
    for (int numero : {101, 102, 103})
        NovaNota(numero);
    QList<TStatusFiscalNFe> estados;
    fiscal.OnStatusChange = [&] { estados.append(fiscal.Status()); };

    TDocumentosNaoConfirmados pendentes;
    ASSERT_TRUE(fiscal.Enviar(1, false, false, false, &pendentes));
    EXPECT_TRUE(pendentes.isEmpty());
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));
    EXPECT_EQ(2, sefaz.Chamadas(S::RetAutorizacao));
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    EXPECT_EQ((QList<TStatusFiscalNFe>{TStatusFiscalNFe::stNFeRecepcao, TStatusFiscalNFe::stIdle,
                                       TStatusFiscalNFe::stNfeRetRecepcao, TStatusFiscalNFe::stIdle}),
              estados);

    for (int i = 0; i < 3; ++i) {
        NotaFiscal &nota = fiscal.NotasFiscais()[i];
        const auto registrada = sefaz.Nota(nota.NumID());
        ASSERT_TRUE(registrada.has_value());
        EXPECT_TRUE(nota.Confirmada());
        EXPECT_EQ(100, nota.NFe().procNFe.cStat);
        EXPECT_EQ(registrada->nProt, nota.NFe().procNFe.nProt);
        EXPECT_EQ(nota.NFe().signature.DigestValue, nota.NFe().procNFe.digVal);
        // The saved file is the nfeProc: the signed invoice with its signed protocol.
        const QString gravado = LerArquivo(ArquivoDaNota(nota));
        EXPECT_TRUE(gravado.contains(QStringLiteral("<nfeProc versao=\"4.00\"")));
        EXPECT_EQ(QStringList(), ValidarContraEsquema(gravado, EsquemaProcNFe())) << nota.NumID().toStdString();
        EXPECT_EQ(gravado, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                               + nota.XMLOriginal().mid(nota.XMLOriginal().indexOf(QLatin1String("<nfeProc"))));
    }
    EXPECT_EQ(QStringLiteral("Autorizado o uso da NF-e"), fiscal.WebServices().ServicoRetorno().Mensagem);
}

TEST_F(ServicosNFeTeste, RejeicaoEDenegacaoSeDistinguemPeloStatus)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &autorizada = NovaNota(201);
    NotaFiscal &rejeitada = NovaNota(202);
    NotaFiscal &denegada = NovaNota(203);
    fiscal.NotasFiscais().Assinar();
    sefaz.Rejeitar(rejeitada.NumID(), 778, QStringLiteral("Rejeição: Informado NCM inexistente [nItem:1]"));
    sefaz.Denegar(denegada.NumID(), 302);

    TDocumentosNaoConfirmados pendentes;
    ASSERT_TRUE(fiscal.Enviar(2, false, false, false, &pendentes));

    EXPECT_EQ(100, autorizada.cStat());
    // A denied invoice is confirmed (its number is used) and gets its nfeProc;
    // a rejected one keeps its protocol data and no file of its own.
    EXPECT_EQ(302, denegada.cStat());
    EXPECT_TRUE(denegada.Confirmada());
    EXPECT_FALSE(denegada.NFe().procNFe.nProt.isEmpty());
    EXPECT_TRUE(LerArquivo(ArquivoDaNota(denegada)).contains(QStringLiteral("<cStat>302</cStat>")));
    EXPECT_EQ(778, rejeitada.cStat());
    EXPECT_FALSE(rejeitada.Confirmada());
    EXPECT_TRUE(rejeitada.NFe().procNFe.nProt.isEmpty());
    EXPECT_FALSE(LerArquivo(ArquivoDaNota(rejeitada)).contains(QStringLiteral("nfeProc")));

    // The one not confirmed is handed to the caller beside the true result.
    ASSERT_EQ(1, pendentes.size());
    EXPECT_EQ(rejeitada.NumID(), pendentes[0].chave);
    EXPECT_EQ(202, pendentes[0].numero);
    EXPECT_EQ(778, pendentes[0].cStat);
    EXPECT_EQ(pendentes.size(), fiscal.NaoConfirmadas().size());
    EXPECT_EQ(QStringLiteral("Nota(s) não confirmadas:\r\n202->778-Rejeição: Informado NCM inexistente [nItem:1]\r\n"),
              fiscal.WebServices().ServicoRetorno().Mensagem);
}

TEST_F(ServicosNFeTeste, LoteSemNenhumaNotaConfirmadaFalhaComALista)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &nota = NovaNota(210);
    fiscal.NotasFiscais().Assinar();
    sefaz.Rejeitar(nota.NumID(), 539, QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso"));
    EXPECT_EQ(QStringLiteral("Nota(s) não confirmadas:\r\n210->539-Rejeição: Duplicidade de NF-e, com diferença na "
                             "Chave de Acesso\r\n"),
              MensagemDe([&] { fiscal.Enviar(3, false); }));
    ASSERT_EQ(1, fiscal.NaoConfirmadas().size());
    EXPECT_EQ(539, fiscal.NaoConfirmadas()[0].cStat);
}

TEST_F(ServicosNFeTeste, AutorizacaoSincrona)
{
    NotaFiscal &nota = NovaNota(301);
    ASSERT_TRUE(fiscal.Enviar(4, false, true));
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));
    EXPECT_EQ(0, sefaz.Chamadas(S::RetAutorizacao));
    EXPECT_TRUE(sefaz.Requisicoes()[0].corpo.contains("<indSinc>1</indSinc>"));
    EXPECT_EQ(100, nota.cStat());
    EXPECT_EQ(sefaz.Nota(nota.NumID())->nProt, nota.NFe().procNFe.nProt);
    const QString gravado = LerArquivo(ArquivoDaNota(nota));
    EXPECT_EQ(QStringList(), ValidarContraEsquema(gravado, EsquemaProcNFe()));
    EXPECT_TRUE(fiscal.NaoConfirmadas().isEmpty());
}

TEST_F(ServicosNFeTeste, SegundoEnvioDaMesmaChaveEhDuplicidade)
{
    sefaz.DefinirConsultasEmProcessamento(0);
    NotaFiscal &nota = NovaNota(401);
    ASSERT_TRUE(fiscal.Enviar(5, false));
    const QString protocolo = nota.NFe().procNFe.nProt;

    // The same invoice loaded again from its signed text, as another
    // workstation would hold it, and sent again.
    const QString assinado = nota.XMLAssinadoAtual();
    fiscal.NotasFiscais().Clear();
    NotaFiscal &copia = fiscal.NotasFiscais().Add();
    copia.LerXML(assinado);
    copia.NFe().procNFe = TProcNFe();
    const QString antes = LerArquivo(ArquivoDaNota(copia));
    const QString mensagem = MensagemDe([&] { fiscal.Enviar(6, false); });
    EXPECT_TRUE(mensagem.startsWith(
        QStringLiteral("Nota(s) não confirmadas:\r\n401->204-Rejeição: Duplicidade de NF-e [nProt:%1][dhAut:").arg(protocolo)))
        << mensagem.toStdString();
    EXPECT_EQ(204, copia.cStat());
    EXPECT_EQ(1, sefaz.QuantidadeDeNotas());
    EXPECT_EQ(antes, LerArquivo(ArquivoDaNota(copia)));
}
