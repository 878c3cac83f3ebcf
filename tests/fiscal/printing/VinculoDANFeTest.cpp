// The DANFE component and the NF-e component it prints for: the two-way
// link, the entry points not built yet, the layout choice and the PDF
// folder per document.
#include "DANFeTeste.h"
#include "NFeFabrica.h"

#include "support/QtGTest.h"
#include "support/TempDir.h"

#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A fiscal component that is not an NF-e component.
class TOutroComponente : public TFiscalComponent {};

QString mensagemDe(const std::function<void()> &Chamada)
{
    try {
        Chamada();
    } catch (const EFiscalDFeException &e) {
        return e.message();
    }
    return QString();
}

}  // namespace

TEST(VinculoDANFe, LigaNosDoisSentidosESoltaQuandoUmLadoSeVai)
{
    TNFeComponenteTeste nfe;
    auto danfe = std::make_unique<TFiscalNFeDANFeRL>();
    danfe->SetFiscalNFe(&nfe);
    EXPECT_EQ(nfe.DANFE(), danfe.get());
    EXPECT_EQ(danfe->VinculoNFe(), &nfe);

    // Linking from the NF-e component's side moves the DANFE's link too.
    TNFeComponenteTeste outra;
    outra.SetDANFE(danfe.get());
    EXPECT_EQ(danfe->FiscalNFe(), &outra);
    EXPECT_EQ(nfe.DANFE(), nullptr);

    danfe.reset();
    EXPECT_EQ(outra.DANFE(), nullptr);

    TFiscalNFeDANFeRL restante;
    {
        TNFeComponenteTeste passageira;
        restante.SetFiscalNFe(&passageira);
    }
    EXPECT_EQ(restante.FiscalNFe(), nullptr);
    EXPECT_TRUE(restante.NFeDaChamada(nullptr).isEmpty());
}

TEST(VinculoDANFe, RecusaComponenteQueNaoEhNFe)
{
    TNFeComponenteTeste nfe;
    TFiscalNFeDANFeRL danfe;
    danfe.SetFiscalNFe(&nfe);
    TOutroComponente outro;
    EXPECT_EQ(mensagemDe([&] { danfe.SetFiscalNFe(&outro); }), "FiscalDANFE.NFE deve ser do tipo TFiscalNFe");
    EXPECT_EQ(danfe.FiscalNFe(), &nfe);
}

TEST(VinculoDANFe, PontosDeEntradaAindaNaoConstruidosDizemOndeFaltam)
{
    TFiscalNFeDANFeRL danfe;
    const struct {
        const char *operacao;
        std::function<void()> chamada;
    } casos[] = {
        {"ImprimirEVENTO", [&] { danfe.ImprimirEVENTO(); }},
        {"ImprimirEVENTOPDF", [&] { danfe.ImprimirEVENTOPDF(); }},
        {"ImprimirINUTILIZACAO", [&] { danfe.ImprimirINUTILIZACAO(); }},
        {"ImprimirINUTILIZACAOPDF", [&] { danfe.ImprimirINUTILIZACAOPDF(); }},
        {"ImprimirDANFEResumido", [&] { danfe.ImprimirDANFEResumido(); }},
        {"ImprimirDANFEResumidoPDF", [&] { danfe.ImprimirDANFEResumidoPDF(); }},
    };
    for (const auto &c : casos)
        EXPECT_EQ(mensagemDe(c.chamada), QString::fromLatin1(c.operacao) + " não implementado em: TFiscalNFeDANFeRL");

    TFiscalNFeDANFEClass base;
    EXPECT_EQ(mensagemDe([&] { base.ImprimirDANFE(); }), QStringLiteral("ImprimirDANFE não implementado em: TFiscalNFeDANFEClass"));
    EXPECT_EQ(mensagemDe([&] { base.ImprimirDANFECancelado(); }),
              QStringLiteral("ImprimirDANFE não implementado em: TFiscalNFeDANFEClass"));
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
    TNFeComponenteTeste componente;
    TFiscalNFeDANFeRL danfe;
    danfe.SetFiscalNFe(&componente);
    danfe.SetPathPDF(pasta.path());
    danfe.UsaSeparadorPathPDF = true;
    // Nothing loaded: the folder as it is.
    EXPECT_EQ(danfe.PathPDF(), pasta.path() + "/");

    NFeDoEscritor(componente.Adicionar(), NFeBase);
    auto &arquivos = static_cast<TConfiguracoesNFe &>(componente.Configuracoes()).Arquivos();
    arquivos.SepararPorCNPJ = true;
    arquivos.SetSepararPorMes(true);
    arquivos.AdicionarLiteral = true;
    arquivos.EmissaoPathNFe = true;
    EXPECT_EQ(danfe.PathPDF(), pasta.path() + "/34128745000152/202611/NFe/");
}
