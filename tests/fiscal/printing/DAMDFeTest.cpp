// The DAMDFE and the MDF-e event printout rendered to PDF and read back as a
// person or a scanner reads them: texts (pdftotext), the key's barcode
// (zbarimg), the document information, the status message by environment
// and protocol.
#include "ManifestoTeste.h"
#include "ReportTestSupport.h"

#include "support/Excecoes.h"
#include "support/TempDir.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uFiscalMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uMDFeW.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/printing/uFiscalMDFeDAMDFeRL.h"
#include "fiscal/printing/uTextosDAMDFe.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A road manifest of own cargo of the component, generated (so it carries
// its key), with two NF-e to Guarulhos, authorised (100) in the environment.
mdfe::TMDFe &ManifestoAutorizado(mdfe::TFiscalMDFe &Componente, TfscTipoAmbiente Ambiente, int cStat = 100)
{
    // The manifest is added to the component's list, so that later event prints can find it by
    // key.
    mdfe::Manifesto &item = Componente.Manifestos().Add();
    mdfe::TMDFe &m = item.MDFe();
    PreencherCabecalho(m, mdfe::TModalidadeMDFe::modRodoviario, mdfe::TTipoEmitenteMDFe::emiCargaPropria);
    PreencherVeiculosDaAmostra(m);
    m.ide.tpAmb = Ambiente;
    for (int i = 1; i <= 2; ++i)
        m.infDoc.infMunDescarga[0].infNFe.Add().chNFe = ChaveValida(55, 900 + i);
    m.tot.qNFe = 2;
    // Two phrases joined by ';' are each checked in the printed text.
    m.infAdic.infCpl = QStringLiteral("Empresa optante pelo Simples Nacional.; Caminhao VW.");
    // Generation runs after header, vehicles and documents are filled, so that the Id holding the
    // key exists. The protocol fields are set afterwards, as the authority's answer would be.
    item.GerarXML();
    m.procMDFe.cStat = cStat;
    m.procMDFe.nProt = QStringLiteral("943240000123456");
    m.procMDFe.dhRecbto = QDateTime(QDate(2024, 1, 30), QTime(14, 50, 2));
    // Status 110 gets the denial motive; every other status gets the authorised one.
    m.procMDFe.xMotivo = cStat == 110 ? QStringLiteral("Uso Denegado") : QStringLiteral("Autorizado o uso do MDF-e");
    return m;
}

// Prints into the folder and returns the file name that the printout chose.
QString PDFDoDAMDFe(TFiscalMDFeDAMDFeRL &DAMDFe, const mdfe::TMDFe &MDFe, const TempDir &Pasta)
{
    DAMDFe.SetPathPDF(Pasta.path());
    DAMDFe.ImprimirDAMDFePDF(&MDFe);
    return DAMDFe.ArquivoPDF();
}

} // namespace

// Checks a homologation manifest's PDF metadata, barcode and visible text.
TEST(DAMDFe, ManifestoAutorizadoEmHomologacao)
{
    TempDir pasta;
    mdfe::TFiscalMDFe componente;
    TFiscalMDFeDAMDFeRL damdfe;
    damdfe.SetFiscalMDFe(&componente);
    damdfe.Sistema = QStringLiteral("Ovani");
    damdfe.Usuario = QStringLiteral("MARIA");
    const mdfe::TMDFe &m = ManifestoAutorizado(componente, TfscTipoAmbiente::taHomologacao);
    // The key is the digits of the Id, and it also names the PDF file.
    const QString chave = SomenteNumeros(m.infMDFe.Id);
    const QString arquivo = PDFDoDAMDFe(damdfe, m, pasta);
    EXPECT_EQ(pasta.path() + u'/' + chave + QStringLiteral("-mdfe.pdf"), arquivo);
    ASSERT_TRUE(QFile::exists(arquivo));

    // The title carries the manifest number under the nine-digit mask. The keywords carry the
    // unmasked CNPJ.
    EXPECT_EQ(QStringLiteral("DAMDFe - MDFe nº 000.004.518"), pdfInfo(arquivo, "Title"));
    EXPECT_EQ(QStringLiteral("Número:000.004.518; Data de emissão: 30/01/2024; CNPJ: 86933033000100"),
              pdfInfo(arquivo, "Keywords"));
    EXPECT_EQ(QStringLiteral("1"), pdfInfo(arquivo, "Pages"));
    // The key's barcode reads back as the key.
    EXPECT_EQ(QStringList{QStringLiteral("CODE-128:") + chave}, decodeBarcodes(arquivo, 1));

    const QString texto = pdfText(arquivo).simplified();
    for (const QString &esperado :
         {QStringLiteral("DAMDFE"), QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"),
          FormatarChaveAcesso(chave), QStringLiteral("943240000123456 30/01/2024 14:50:02"),
          QStringLiteral("Transpaese Transportes Eireli"), QStringLiteral("CNPJ: 86.933.033/0001-00"),
          QStringLiteral("MODAL RODOVIÁRIO DE CARGA"), QStringLiteral("JAZ-7G43 - AC"), QStringLiteral("IPU-5410 - RS"),
          QStringLiteral("274.767.660-91"), QStringLiteral("FLORI LORANDI"), QStringLiteral("PESO TOTAL (Kg)"),
          QStringLiteral("27.110,8864"), QStringLiteral("326.558,41"), QStringLiteral("Município Guarulhos"),
          QStringLiteral("NF-e ") + FormatarChaveAcesso(ChaveValida(55, 901)), FormatarChaveAcesso(ChaveValida(55, 902)),
          QStringLiteral("Empresa optante pelo Simples Nacional."), QStringLiteral("Caminhao VW."),
          QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), QStringLiteral("USUÁRIO: MARIA"),
          QStringLiteral("Desenvolvido por Ovani"), QStringLiteral("1/1")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // In homologation the homologation message alone, whatever the status.
    EXPECT_FALSE(texto.contains(QStringLiteral("MDF-e ENCERRADO")));
}

// In production the message depends on the status and the Encerrado flag: an authorised closed
// manifest prints ENCERRADO, and status 110 prints DENEGADO. No homologation text appears in
// either case.
TEST(DAMDFe, EncerradoEDenegadoEmProducao)
{
    struct Caso {
        int cStat;
        bool encerrado;
        const char *mensagem;
    };
    // Each case builds its own folder, component and printout, so nothing carries over between
    // them.
    for (const Caso &caso : {Caso{100, true, "MDF-e ENCERRADO"}, Caso{110, false, "MDF-e DENEGADO"}}) {
        TempDir pasta;
        mdfe::TFiscalMDFe componente;
        TFiscalMDFeDAMDFeRL damdfe;
        damdfe.SetFiscalMDFe(&componente);
        damdfe.Encerrado = caso.encerrado;
        const mdfe::TMDFe &m = ManifestoAutorizado(componente, TfscTipoAmbiente::taProducao, caso.cStat);
        const QString texto = pdfText(PDFDoDAMDFe(damdfe, m, pasta)).simplified();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.mensagem))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("HOMOLOGAÇÃO")));
    }
}

// Authorised in production gives an empty message. The motive, set to a closing text in every
// case, shows only for a status without a fixed caption, such as 132. Homologation overrides every
// other combination.
TEST(DAMDFe, MensagemDeStatusPorProtocolo)
{
    struct Caso {
        TfscTipoAmbiente ambiente;
        int cStat;
        bool cancelada;
        bool encerrado;
        QString mensagem;
    };
    const TfscTipoAmbiente P = TfscTipoAmbiente::taProducao;
    const Caso casos[] = {
        {P, 100, false, false, QString()},
        {P, 0, false, false, QStringLiteral("MDF-E NÃO ENVIADO PARA SEFAZ")},
        {P, 101, false, false, QStringLiteral("MDF-e CANCELADO")},
        {P, 100, true, false, QStringLiteral("MDF-e CANCELADO")},
        // Closing comes after cancellation and replaces it.
        {P, 100, true, true, QStringLiteral("MDF-e ENCERRADO")},
        {P, 132, false, false, QStringLiteral("Encerramento de MDF-e homologado")},
        {TfscTipoAmbiente::taHomologacao, 101, true, true, QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")},
    };
    for (const Caso &caso : casos) {
        // A default manifest with only environment, status and motive set is enough for these
        // cases.
        mdfe::TMDFe m;
        m.ide.tpAmb = caso.ambiente;
        m.procMDFe.cStat = caso.cStat;
        m.procMDFe.xMotivo = QStringLiteral("Encerramento de MDF-e homologado");
        EXPECT_EQ(caso.mensagem, mdfe::MensagemStatusDAMDFe(m, caso.cancelada, caso.encerrado)) << caso.cStat;
    }
}

// The five documents alternate between the columns in the order CT-e, NF-e, NF-e, paper NF, MDF-e:
// the first, third and fifth go left, the second and fourth go right. Labels are padded to
// fourteen characters. The paper NF prints the masked CNPJ, then series-number.
TEST(DAMDFe, CincoDocumentosDeUmMunicipioEmDuasColunas)
{
    mdfe::TinfMunDescargaCollectionItem municipio;
    municipio.infCTe.Add().chCTe = ChaveValida(57, 1);
    municipio.infNFe.Add().chNFe = ChaveValida(55, 2);
    municipio.infNFe.Add().chNFe = ChaveValida(55, 3);
    mdfe::TinfNFCollectionItem &nf = municipio.infNF.Add();
    nf.CNPJ = QStringLiteral("04088208000165");
    nf.serie = 1;
    nf.nNF = 77;
    municipio.infMDFeTransp.Add().chMDFe = ChaveValida(58, 4);
    QStringList esquerda;
    QStringList direita;
    mdfe::DocumentosDAMDFe(municipio, QStringLiteral("86933033000100"), esquerda, direita);
    EXPECT_EQ((QStringList{QStringLiteral("CT-e          ") + FormatarChaveAcesso(ChaveValida(57, 1)),
                           QStringLiteral("NF-e          ") + FormatarChaveAcesso(ChaveValida(55, 3)),
                           QStringLiteral("MDF-e         ") + FormatarChaveAcesso(ChaveValida(58, 4))}),
              esquerda);
    EXPECT_EQ((QStringList{QStringLiteral("NF-e          ") + FormatarChaveAcesso(ChaveValida(55, 2)),
                           QStringLiteral("NF            04.088.208/0001-65 - 1-77")}),
              direita);
}

TEST(DAMDFe, EventoComESemManifesto)
{
    TempDir pasta;
    mdfe::TFiscalMDFe componente;
    TFiscalMDFeDAMDFeRL damdfe;
    damdfe.SetFiscalMDFe(&componente);
    damdfe.SetPathPDF(pasta.path());
    const mdfe::TMDFe &m = ManifestoAutorizado(componente, TfscTipoAmbiente::taHomologacao);
    mdfe::TInfEvento &evento = PreencherEvento(componente.EventoMDFe(), TfscTpEvento::teEncerramento);
    evento.chMDFe = SomenteNumeros(m.infMDFe.Id);
    // The Id is ID, the closing event type 110112, the key and sequence 01. The PDF is named after
    // the Id's digits.
    evento.Id = QStringLiteral("ID110112") + evento.chMDFe + QStringLiteral("01");
    // The answer to the first event is filled by hand, as the authority would fill it.
    mdfe::TRetInfEvento &resposta = componente.EventoMDFe().Evento[0].RetInfEvento;
    resposta.cStat = 135;
    resposta.xMotivo = QStringLiteral("Evento registrado e vinculado a MDF-e");
    resposta.nProt = QStringLiteral("943240000999999");
    resposta.dhRegEvento = QDateTime(QDate(2024, 2, 1), QTime(10, 0, 5));

    // Paired with its loaded manifest by the key.
    damdfe.ImprimirEVENTOPDF();
    const QString arquivo = damdfe.ArquivoPDF();
    EXPECT_EQ(pasta.path() + u'/' + SomenteNumeros(evento.Id) + QStringLiteral("-procEventoMDFe.pdf"), arquivo);
    EXPECT_EQ(QStringLiteral("DAMDFe EVENTO - MDFe ") + evento.chMDFe, pdfInfo(arquivo, "Title"));
    // Unlike the DAMDFE's keywords, these carry the CNPJ masked and a space after "Número:".
    EXPECT_EQ(QStringLiteral("Número: 000.000.001; Data de emissão: 01/02/2024; CNPJ: 86.933.033/0001-00"),
              pdfInfo(arquivo, "Keywords"));
    const QString texto = pdfText(arquivo).simplified();
    for (const QString &esperado :
         {QStringLiteral("ENCERRAMENTO"),
          QStringLiteral("Não possui valor fiscal, simples representação do Encerramento indicado abaixo."),
          QStringLiteral("EMITENTE"), QStringLiteral("Transpaese Transportes Eireli"), FormatarChaveAcesso(evento.chMDFe),
          QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"), QStringLiteral("110112"),
          QStringLiteral("135 - Evento registrado e vinculado a MDF-e"), QStringLiteral("943240000999999 01/02/2024 10:00:05"),
          QStringLiteral("Protocolo do MDFe Encerrado: 943240000123456"), QStringLiteral("Data do Encerramento : 01/02/2024"),
          QStringLiteral("Código do Município : 3518800")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();

    // Without a loaded manifest of its key: the event alone.
    componente.Manifestos().Clear();
    // The closing data still prints from the event alone, but the issuer block needs the manifest.
    damdfe.ImprimirEVENTOPDF();
    const QString sozinho = pdfText(damdfe.ArquivoPDF()).simplified();
    EXPECT_TRUE(sozinho.contains(QStringLiteral("Protocolo do MDFe Encerrado")));
    EXPECT_FALSE(sozinho.contains(QStringLiteral("EMITENTE")));
}

// The link between component and printout works both ways and is kept consistent on rejection and
// on destruction.
TEST(DAMDFe, VinculoEEntradasDaBase)
{
    mdfe::TFiscalMDFe componente;
    {
        TFiscalMDFeDAMDFeRL damdfe;
        // Linking from the component side also sets the printout's FiscalMDFe.
        componente.SetDAMDFE(&damdfe);
        EXPECT_EQ(&componente, damdfe.FiscalMDFe());
        TFiscalNFe nfe;
        // A component of another type is refused with an exception and leaves the existing link in
        // place.
        EXPECT_EQ(QStringLiteral("DAMDFe deve ser do tipo TFiscalMDFe"),
                  MensagemDe([&] { damdfe.SetComponenteFiscal(&nfe); }));
        EXPECT_EQ(&componente, damdfe.FiscalMDFe());
    }
    // The printout destroyed first unlinks itself.
    EXPECT_EQ(nullptr, componente.DAMDFE());

    // The base printout class only throws, with the method's name as the message.
    TFiscalMDFeDAMDFeClass base;
    EXPECT_EQ(QStringLiteral("ImprimirDAMDFe"), MensagemDe([&] { base.ImprimirDAMDFe(); }));
    EXPECT_EQ(QStringLiteral("ImprimirEVENTOPDF"), MensagemDe([&] { base.ImprimirEVENTOPDF(); }));
}
