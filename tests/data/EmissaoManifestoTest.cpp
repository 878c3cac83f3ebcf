// The MDF-e service without a window: the manifest of two sales generated
// from the rows it names, a manifest that cannot make a document refused
// with the reason, and in multi-company mode the issuer of the sales'
// series.
#include "ManifestoTestSupport.h"

#include "data/fiscal/EmissaoManifesto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"

#include <gtest/gtest.h>

using EmissaoManifestoTeste = ManifestosTeste;

// Tests EmissaoManifesto, which builds MDF-e documents from OVN_MANIFESTOS rows without a window,
// on the ManifestosTeste data. Gerar takes a manifest id and returns an empty string, or the
// reason the document could not be made. Each call leaves FiscalMDFe holding only its own result.
// The issuer and the environment come from the settings, or from the sales' series in
// multi-company mode.
TEST_F(EmissaoManifestoTeste, CadaManifestoGeradoSozinhoComAsNFeDasSuasVendas)
{
    EmissaoManifesto emissao;
    // Outside multi-company mode the environment is homologation, and files are not split by CNPJ.
    EXPECT_EQ(TfscTipoAmbiente::taHomologacao, emissao.FiscalMDFe.Configuracoes().WebServices().Ambiente);
    EXPECT_FALSE(emissao.FiscalMDFe.Configuracoes().Arquivos().SepararPorCNPJ);

    ASSERT_EQ(QString(), emissao.Gerar(1));
    ASSERT_EQ(1, emissao.FiscalMDFe.Manifestos().Count());
    const mdfe::TMDFe &m = emissao.FiscalMDFe.Manifestos()[0].MDFe();
    EXPECT_EQ(7, m.ide.nMDF);
    EXPECT_EQ(TfscTipoAmbiente::taHomologacao, m.ide.tpAmb);
    EXPECT_EQ(kCNPJEmpresa, m.emit.CNPJCPF);
    EXPECT_EQ(QStringLiteral("SP"), m.ide.UFIni);
    EXPECT_EQ(QStringLiteral("RJ"), m.ide.UFFim);
    // Manifest 1 carries two NF-e, those of sales 11 and 12; sale 13 belongs to manifest 2.
    EXPECT_EQ(2, m.tot.qNFe);
    const QString xml = emissao.FiscalMDFe.Manifestos()[0].XMLOriginal();
    for (int venda : {11, 12})
        EXPECT_TRUE(xml.contains(QStringLiteral("<chNFe>") + ChaveNFe(venda) + QStringLiteral("</chNFe>"))) << venda;
    EXPECT_FALSE(xml.contains(ChaveNFe(13)));

    // The next one takes its place in the list.
    ASSERT_EQ(QString(), emissao.Gerar(2));
    ASSERT_EQ(1, emissao.FiscalMDFe.Manifestos().Count());
    EXPECT_EQ(8, emissao.FiscalMDFe.Manifestos()[0].MDFe().ide.nMDF);
    EXPECT_TRUE(emissao.FiscalMDFe.Manifestos()[0].XMLOriginal().contains(ChaveNFe(13)));

    // A manifest without its driver makes no document.
    executar(QStringLiteral("UPDATE OVN_MANIFESTOS SET ID_MOTORISTA = NULL WHERE ID_MANIFESTO = 1"));
    // A failed Gerar leaves the list empty rather than keeping the previous manifest.
    EXPECT_EQ(QStringLiteral("Informe o motorista do manifesto."), emissao.Gerar(1));
    EXPECT_EQ(0, emissao.FiscalMDFe.Manifestos().Count());
}

TEST_F(EmissaoManifestoTeste, MultiEmpresaEmiteComASerieDasVendas)
{
    configurar(QStringLiteral("TP_MULTI_EMPRESA = 'S'"));
    // Series 1 gets a full issuer of its own in another state, with TP_NFE_AMBIENTE 'P'.
    executar(QStringLiteral("UPDATE OVN_SERIES SET TX_CNPJ = '34128745000152', TX_IE = '222222222222', "
                            "TX_DESCRICAO = 'FILIAL RIO', TX_ESTADO = 'RJ', TP_NFE_AMBIENTE = 'P', CD_CIDADE = '3304557', "
                            "TX_CIDADE = 'Rio de Janeiro', TX_CEP = '20010-000', TX_ENDERECO = 'Rua do Ouvidor', "
                            "NR_NUMERO = 50, TX_BAIRRO = 'Centro' WHERE ID_SERIE = 1"));
    // Guards that the UPDATE hit the row the sales use.
    ASSERT_EQ(QStringList{QStringLiteral("FILIAL RIO")},
              valores(QStringLiteral("SELECT TX_DESCRICAO FROM OVN_SERIES WHERE ID_SERIE = 1")));
    EmissaoManifesto emissao;
    EXPECT_TRUE(emissao.Emitente().MultiEmpresa);
    EXPECT_TRUE(emissao.FiscalMDFe.Configuracoes().Arquivos().SepararPorCNPJ);
    ASSERT_EQ(QString(), emissao.Gerar(1));
    const mdfe::TMDFe &m = emissao.FiscalMDFe.Manifestos()[0].MDFe();
    EXPECT_EQ(QStringLiteral("34128745000152"), m.emit.CNPJCPF);
    EXPECT_EQ(QStringLiteral("FILIAL RIO"), m.emit.xNome);
    EXPECT_EQ(QStringLiteral("RJ"), m.ide.UFIni);
    // The state code follows the series' TX_ESTADO of RJ, not the settings' SP.
    EXPECT_EQ(33, m.ide.cUF);
    // The series' 'P' switches the web services to production.
    EXPECT_EQ(TfscTipoAmbiente::taProducao, emissao.FiscalMDFe.Configuracoes().WebServices().Ambiente);
}
