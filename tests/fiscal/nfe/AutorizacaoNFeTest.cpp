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
