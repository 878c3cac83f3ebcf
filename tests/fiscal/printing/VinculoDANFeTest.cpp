// The DANFE component and the NF-e component it prints for: the two-way
// link, the entry points not built yet, the layout choice and the PDF
// folder per document.
#include "DANFeTeste.h"
#include "NFeFabrica.h"

#include "support/QtGTest.h"
#include "support/TempDir.h"

#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include <gtest/gtest.h>

namespace {

QString mensagemDe(const std::function<void()> &Chamada)
{
    try {
        Chamada();
    } catch (const EFiscalNFeException &e) {
        return e.message();
    }
    return QString();
}

}  // namespace

TEST(VinculoDANFe, LigaNosDoisSentidosESoltaQuandoUmLadoSeVai)
{
    TFiscalNFe nfe;
    auto danfe = std::make_unique<TFiscalNFeDANFeRL>();
    danfe->SetFiscalNFe(&nfe);
    EXPECT_EQ(nfe.DANFE(), danfe.get());
    EXPECT_EQ(danfe->FiscalNFe(), &nfe);

    // Linking from the NF-e component's side moves the DANFE's link too.
    TFiscalNFe outra;
    outra.SetDANFE(danfe.get());
    EXPECT_EQ(danfe->FiscalNFe(), &outra);
    EXPECT_EQ(nfe.DANFE(), nullptr);

    danfe->SetFiscalNFe(nullptr);
    EXPECT_EQ(outra.DANFE(), nullptr);
    outra.SetDANFE(danfe.get());
    danfe.reset();
    EXPECT_EQ(outra.DANFE(), nullptr);

    TFiscalNFeDANFeRL restante;
    {
        TFiscalNFe passageira;
        restante.SetFiscalNFe(&passageira);
    }
    EXPECT_EQ(restante.FiscalNFe(), nullptr);
    EXPECT_TRUE(restante.NFeDaChamada(nullptr).isEmpty());
}

TEST(VinculoDANFe, NotaNovaDoComponenteTomaOLayoutDoDANFE)
{
    TFiscalNFe componente;
    TFiscalNFeDANFeRL danfe;
    componente.SetDANFE(&danfe);
    danfe.SetTipoDANFE(TfscTipoImpressao::tiPaisagem);
    EXPECT_EQ(NovaNFe(componente).ide.tpImp, TfscTipoImpressao::tiPaisagem);
}

TEST(VinculoDANFe, PontosDeEntradaNaoConstruidosDizemOndeFaltam)
{
    TFiscalNFeDANFeRL danfe;
    const struct {
        const char *operacao;
        std::function<void()> chamada;
    } casos[] = {
        {"ImprimirDANFEResumido", [&] { danfe.ImprimirDANFEResumido(); }},
        {"ImprimirDANFEResumidoPDF", [&] { danfe.ImprimirDANFEResumidoPDF(); }},
    };
    for (const auto &c : casos)
        EXPECT_EQ(mensagemDe(c.chamada), QString::fromLatin1(c.operacao) + " não implementado em: TFiscalNFeDANFeRL");

    // Without an NF-e component there is no event and no voiding to print.
    danfe.ImprimirEVENTOPDF();
    danfe.ImprimirINUTILIZACAOPDF();
    EXPECT_TRUE(danfe.ArquivoPDF().isEmpty());

    TFiscalNFeDANFEClass base;
    EXPECT_EQ(mensagemDe([&] { base.ImprimirDANFE(); }), "ImprimirDANFE não implementado em: TFiscalNFeDANFEClass");
    EXPECT_EQ(mensagemDe([&] { base.ImprimirEVENTOPDF(); }),
              "ImprimirEVENTOPDF não implementado em: TFiscalNFeDANFEClass");
    EXPECT_EQ(mensagemDe([&] { base.ImprimirDANFECancelado(); }),
              "ImprimirDANFE não implementado em: TFiscalNFeDANFEClass");
    // The cancelled flag lives only while the call runs, failure included.
    EXPECT_FALSE(base.ImprimindoCancelado());
}

TEST(VinculoDANFe, ColunaEANSoForaDoRetrato)
{
    TFiscalNFeDANFeRL danfe;
    danfe.SetExibeEAN(true);
    EXPECT_FALSE(danfe.ExibeEAN());
    danfe.SetTipoDANFE(TfscTipoImpressao::tiPaisagem);
    danfe.SetExibeEAN(true);
    EXPECT_TRUE(danfe.ExibeEAN());
    danfe.SetTipoDANFE(TfscTipoImpressao::tiRetrato);
    EXPECT_FALSE(danfe.ExibeEAN());
}

TEST(VinculoDANFe, PastaPDFPorDocumentoPelasRegrasDeArquivosDaNFe)
{
    TempDir pasta;
    TFiscalNFe componente;
    TFiscalNFeDANFeRL danfe;
    danfe.SetFiscalNFe(&componente);
    danfe.SetPathPDF(pasta.path());
    danfe.UsaSeparadorPathPDF = true;
    // Nothing loaded: the folder as it is.
    EXPECT_EQ(danfe.PathPDF(), pasta.path() + "/");

    NFeDoEscritor(NovaNFe(componente), NFeBase);
    TArquivosConfNFe &arquivos = componente.Configuracoes().Arquivos();
    arquivos.SepararPorCNPJ = true;
    arquivos.SetSepararPorMes(true);
    arquivos.AdicionarLiteral = true;
    arquivos.EmissaoPathNFe = true;
    EXPECT_EQ(danfe.PathPDF(), pasta.path() + "/34128745000152/202611/NFe/");
}
