// The unloading municipalities and their documents (infDoc) of the MDF-e
// writer, with transport and cargo units, seals and dangerous goods.

#include "fiscal/mdfe/uMDFeW.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uMDFe.h"

namespace mdfe {

using enum TfscFormatoCampo;

namespace {

// These descriptions are reused by several document kinds below (CT-e, CT, NF-e, NF, transported
// MDF-e and cargo units), so alerts for the same field read alike across groups.
const QString descricaoReentrega = QStringLiteral("Indicador de reentrega");
const QString descricaoSerie = QStringLiteral("Série do Documento Fiscal");
const QString descricaoEmissao = QStringLiteral("Data de emissão");
const QString descricaoValor = QStringLiteral("Valor do documento");
const QString descricaoQtdRat = QStringLiteral("Quantidade Rateada");
// Shared count limit for each of the four document collections of an unloading municipality. It is
// passed to AlertarLimite after each loop and does not stop items from being written.
constexpr int limiteDocumentos = 10000;

} // namespace

// Writes infDoc as a list of infMunDescarga groups. Each holds the municipality code and name,
// followed by its documents from GerarDocumentos. After all are written, the municipality count is
// handed to AlertarLimite with 100.
void TMDFeW::GerarInfDoc()
{
    TGerador &g = Gerador;
    const OwnedList<TinfMunDescargaCollectionItem> &municipios = MDFe->infDoc.infMunDescarga;
    g.EscreverGrupo(QStringLiteral("infDoc"), QStringLiteral("#040"));
    for (const TinfMunDescargaCollectionItem &municipio : municipios) {
        g.EscreverGrupo(QStringLiteral("infMunDescarga"), QStringLiteral("#045"));
        const QString descricaoMun = QStringLiteral("Código do Município");
        g.EscreverCampo(fcInteiro, QStringLiteral("#046"), QStringLiteral("cMunDescarga"), 7, 7, 1,
                        municipio.cMunDescarga, descricaoMun);
        // An invalid code is still written above. The failed ValidarCodigoMunicipio check only
        // adds an alert, reported under ID #045.
        if (!ValidarCodigoMunicipio(municipio.cMunDescarga))
            g.RegistrarAlerta(QStringLiteral("#045"), QStringLiteral("cMunDescarga"), descricaoMun,
                              MsgConteudoInvalido());
        g.EscreverCampo(fcTexto, QStringLiteral("#046"), QStringLiteral("xMunDescarga"), 2, 60, 1,
                        municipio.xMunDescarga, QStringLiteral("Nome do Município"));
        // Documents are written after xMunDescarga and before the group closes, so they nest
        // inside this municipality.
        GerarDocumentos(municipio);
        g.EscreverGrupo(QStringLiteral("/infMunDescarga"));
    }
    AlertarLimite(municipios.Count(), 100, QStringLiteral("#045"), QStringLiteral("infMunDescarga"),
                  QStringLiteral("Informações dos Municípios de descarregamento"));
    g.EscreverGrupo(QStringLiteral("/infDoc"));
}

// Chooses the document kinds by issuer type. A service provider (emiPrestadorServico) writes CT-e
// keys and paper CTs; any other issuer writes NF-e keys and paper NFs, so the two sets never mix.
// Each kind is a loop followed by its own AlertarLimite check. Transported MDF-e keys are added
// after either set, but only for the waterway modal.
void TMDFeW::GerarDocumentos(const TinfMunDescargaCollectionItem &Municipio)
{
    TGerador &g = Gerador;
    // Evaluated once, before the loops; only the CT-e branch uses it, to decide on
    // infEntregaParcial.
    const bool aereo = MDFe->ide.modal == TModalidadeMDFe::modAereo;
    if (MDFe->ide.tpEmit == TTipoEmitenteMDFe::emiPrestadorServico) {
        for (const TinfCTeCollectionItem &cte : Municipio.infCTe) {
            g.EscreverGrupo(QStringLiteral("infCTe"), QStringLiteral("#048"));
            GerarChaveDocumento(QStringLiteral("#049"), QStringLiteral("chCTe"), cte.chCTe,
                                QStringLiteral("Chave de acesso do CT-e referenciado"));
            g.EscreverCampo(fcTexto, QStringLiteral("#050"), QStringLiteral("SegCodBarra"), 44, 44, 0, cte.SegCodBarra,
                            QStringLiteral("Segundo código de barras"));
            // indReentrega, dangerous goods and partial delivery are written only under
            // Layout300(). On other layouts a CT-e carries just its key, second barcode and
            // transport units.
            if (Layout300())
                g.EscreverCampo(fcTexto, QStringLiteral("#050"), QStringLiteral("indReentrega"), 1, 1, 0,
                                cte.indReentrega, descricaoReentrega);
            GerarInfUnidTransp(cte.infUnidTransp);
            if (Layout300()) {
                // The ID passed here is only the one reported by the peri limit check. CT-e uses
                // #89, while NF-e and transported MDF-e use #369.
                GerarPeri(cte.peri, QStringLiteral("#89"));
                // Partial delivery applies only to the air modal: a CT-e in any other modal never
                // gets infEntregaParcial, even when its quantities are set.
                if (aereo)
                    GerarInfEntregaParcial(cte.infEntregaParcial.qtdTotal, cte.infEntregaParcial.qtdParcial);
            }
            g.EscreverGrupo(QStringLiteral("/infCTe"));
        }
        AlertarLimite(Municipio.infCTe.Count(), limiteDocumentos, QStringLiteral("#048"), QStringLiteral("infCTe"),
                      QStringLiteral("Conhecimentos de Transporte"));

        for (const TinfCTCollectionItem &ct : Municipio.infCT) {
            g.EscreverGrupo(QStringLiteral("infCT"), QStringLiteral("#051"));
            g.EscreverCampo(fcTexto, QStringLiteral("#052"), QStringLiteral("nCT"), 1, 20, 1, ct.nCT,
                            QStringLiteral("Número do CT"));
            g.EscreverCampo(fcInteiro, QStringLiteral("#053"), QStringLiteral("serie"), 1, 3, 1, ct.serie, descricaoSerie);
            g.EscreverCampo(fcInteiro, QStringLiteral("#054"), QStringLiteral("subser"), 1, 2, 1, ct.subser,
                            QStringLiteral("Subsérie do CT"));
            g.EscreverCampo(fcData, QStringLiteral("#055"), QStringLiteral("dEmi"), 10, 10, 1, ct.dEmi, descricaoEmissao);
            g.EscreverCampo(fcDecimal2, QStringLiteral("#056"), QStringLiteral("vCarga"), 1, 15, 1, ct.vCarga,
                            descricaoValor);
            GerarInfUnidTransp(ct.infUnidTransp);
            g.EscreverGrupo(QStringLiteral("/infCT"));
        }
        AlertarLimite(Municipio.infCT.Count(), limiteDocumentos, QStringLiteral("#051"), QStringLiteral("infCT"),
                      QStringLiteral("Conhecimentos de Transporte em papel"));
    } else {
        for (const TinfNFeCollectionItem &nfe : Municipio.infNFe) {
            g.EscreverGrupo(QStringLiteral("infNFe"), QStringLiteral("#057"));
            GerarChaveDocumento(QStringLiteral("#058"), QStringLiteral("chNFe"), nfe.chNFe,
                                QStringLiteral("Chave de acesso das NF-e referenciadas"));
            g.EscreverCampo(fcTexto, QStringLiteral("#059"), QStringLiteral("SegCodBarra"), 44, 44, 0, nfe.SegCodBarra,
                            QStringLiteral("Segundo código de barras"));
            if (Layout300())
                g.EscreverCampo(fcTexto, QStringLiteral("#050"), QStringLiteral("indReentrega"), 1, 1, 0,
                                nfe.indReentrega, descricaoReentrega);
            GerarInfUnidTransp(nfe.infUnidTransp);
            if (Layout300())
                GerarPeri(nfe.peri, QStringLiteral("#369"));
            g.EscreverGrupo(QStringLiteral("/infNFe"));
        }
        AlertarLimite(Municipio.infNFe.Count(), limiteDocumentos, QStringLiteral("#057"), QStringLiteral("infNFe"),
                      QStringLiteral("Notas Fiscais eletrônicas"));

        for (const TinfNFCollectionItem &nf : Municipio.infNF) {
            g.EscreverGrupo(QStringLiteral("infNF"), QStringLiteral("#060"));
            g.EscreverCampoCNPJ(QStringLiteral("#061"), nf.CNPJ, 1058);
            g.EscreverCampo(fcTexto, QStringLiteral("#062"), QStringLiteral("UF"), 2, 2, 1, nf.UF,
                            QStringLiteral("Sigla da UF do emitente"));
            g.EscreverCampo(fcTexto, QStringLiteral("#063"), QStringLiteral("nNF"), 1, 20, 1, nf.nNF,
                            QStringLiteral("Número do Documento Fiscal"));
            g.EscreverCampo(fcInteiro, QStringLiteral("#064"), QStringLiteral("serie"), 1, 3, 1, nf.serie, descricaoSerie);
            g.EscreverCampo(fcData, QStringLiteral("#065"), QStringLiteral("dEmi"), 10, 10, 1, nf.dEmi, descricaoEmissao);
            g.EscreverCampo(fcDecimal2, QStringLiteral("#066"), QStringLiteral("vNF"), 1, 15, 1, nf.vNF, descricaoValor);
            // PIN is the only infNF field passed 0 in the position where the others pass 1.
            g.EscreverCampo(fcInteiro, QStringLiteral("#067"), QStringLiteral("PIN"), 2, 9, 0, nf.PIN,
                            QStringLiteral("PIN SUFRAMA"));
            GerarInfUnidTransp(nf.infUnidTransp);
            g.EscreverGrupo(QStringLiteral("/infNF"));
        }
        AlertarLimite(Municipio.infNF.Count(), limiteDocumentos, QStringLiteral("#060"), QStringLiteral("infNF"),
                      QStringLiteral("Notas Fiscais em papel"));
    }

    // Every modal except aquaviário stops here. For aquaviário, infMDFeTransp follows whichever
    // document set the issuer type chose.
    if (MDFe->ide.modal != TModalidadeMDFe::modAquaviario)
        return;
    // Unlike the other document collections, no AlertarLimite call follows this loop.
    for (const TinfMDFeTranspCollectionItem &mdfe : Municipio.infMDFeTransp) {
        g.EscreverGrupo(QStringLiteral("infMDFeTransp"), QStringLiteral("#057"));
        GerarChaveDocumento(QStringLiteral("#058"), QStringLiteral("chMDFe"), mdfe.chMDFe,
                            QStringLiteral("Chave de acesso do MDF-e transportado"));
        if (Layout300())
            g.EscreverCampo(fcTexto, QStringLiteral("#050"), QStringLiteral("indReentrega"), 1, 1, 0,
                            mdfe.indReentrega, descricaoReentrega);
        GerarInfUnidTransp(mdfe.infUnidTransp);
        if (Layout300())
            GerarPeri(mdfe.peri, QStringLiteral("#369"));
        g.EscreverGrupo(QStringLiteral("/infMDFeTransp"));
    }
}

// Writes a 44-digit access key after SomenteNumeros removes every non-digit, so a key stored with
// spaces or dots is written compact. ValidarChaveAcesso runs only on a non-empty result, so an
// empty or all-symbol key adds no invalid-content alert here, whatever the writer itself does with
// the empty field.
void TMDFeW::GerarChaveDocumento(const QString &ID, const QString &Tag, const QString &Chave, const QString &Descricao)
{
    const QString digitos = SomenteNumeros(Chave);
    Gerador.EscreverCampo(fcDigitos, ID, Tag, 44, 44, 1, digitos, Descricao);
    if (!digitos.isEmpty() && !ValidarChaveAcesso(digitos))
        Gerador.RegistrarAlerta(ID, Tag, Descricao, MsgConteudoInvalido());
}

// Writes infEntregaParcial unless both quantities are exactly zero. Example: qtdTotal 10 with
// qtdParcial 0 still writes the group, with both values, 10 and 0, written as fcDecimal4.
void TMDFeW::GerarInfEntregaParcial(double qtdTotal, double qtdParcial)
{
    // This is an exact comparison with zero, so any nonzero value in either quantity, however
    // small, makes the group appear.
    if (qtdTotal == 0 && qtdParcial == 0)
        return;
    TGerador &g = Gerador;
    g.EscreverGrupo(QStringLiteral("infEntregaParcial"), QStringLiteral("#96"));
    g.EscreverCampo(fcDecimal4, QStringLiteral("#97"), QStringLiteral("qtdTotal"), 1, 15, 1, qtdTotal,
                    QStringLiteral("Quantidade Total"));
    g.EscreverCampo(fcDecimal4, QStringLiteral("#98"), QStringLiteral("qtdParcial"), 1, 15, 1, qtdParcial,
                    QStringLiteral("Quantidade Parcial"));
    g.EscreverGrupo(QStringLiteral("/infEntregaParcial"));
}

// Writes each transport unit as type, id, seals, nested cargo units and finally its own qtdRat, in
// that order; an empty list writes nothing. Cargo units repeat the same shape one level down, so
// qtdRat appears inside every infUnidCarga and once more after them for the transport unit.
void TMDFeW::GerarInfUnidTransp(const OwnedList<TinfUnidTranspCollectionItem> &Unidades)
{
    TGerador &g = Gerador;
    for (const TinfUnidTranspCollectionItem &unidade : Unidades) {
        g.EscreverGrupo(QStringLiteral("infUnidTransp"), QStringLiteral("#051"));
        g.EscreverCampo(fcTexto, QStringLiteral("#052"), QStringLiteral("tpUnidTransp"), 1, 1, 1,
                        TipoUnidadeTransporteToStr(unidade.tpUnidTransp), QStringLiteral("Tipo de Unidade de Transporte"));
        g.EscreverCampo(fcTexto, QStringLiteral("#053"), QStringLiteral("idUnidTransp"), 1, 20, 1, unidade.idUnidTransp,
                        QStringLiteral("Identificação da Unidade de Transporte"));
        // Seal lists go through GerarLacresGrupo with their own group name and two IDs. The
        // transport and cargo levels pass the same remaining arguments (20, 0 and an empty
        // string).
        GerarLacresGrupo(unidade.lacUnidTransp, QStringLiteral("lacUnidTransp"), QStringLiteral("#054"),
                         QStringLiteral("#055"), 20, 0, QString());
        for (const TinfUnidCargaCollectionItem &carga : unidade.infUnidCarga) {
            g.EscreverGrupo(QStringLiteral("infUnidCarga"), QStringLiteral("#056"));
            g.EscreverCampo(fcTexto, QStringLiteral("#057"), QStringLiteral("tpUnidCarga"), 1, 1, 1,
                            TipoUnidadeCargaToStr(carga.tpUnidCarga), QStringLiteral("Tipo de Unidade de Carga"));
            g.EscreverCampo(fcTexto, QStringLiteral("#058"), QStringLiteral("idUnidCarga"), 1, 20, 1, carga.idUnidCarga,
                            QStringLiteral("Identificação da Unidade de Carga"));
            GerarLacresGrupo(carga.lacUnidCarga, QStringLiteral("lacUnidCarga"), QStringLiteral("#059"),
                             QStringLiteral("#060"), 20, 0, QString());
            g.EscreverCampo(fcDecimal2, QStringLiteral("#061"), QStringLiteral("qtdRat"), 1, 5, 0, carga.qtdRat,
                            descricaoQtdRat);
            g.EscreverGrupo(QStringLiteral("/infUnidCarga"));
        }
        // Written after the cargo loop, so the transport unit's qtdRat follows all its
        // infUnidCarga groups.
        g.EscreverCampo(fcDecimal2, QStringLiteral("#062"), QStringLiteral("qtdRat"), 1, 5, 0, unidade.qtdRat,
                        descricaoQtdRat);
        g.EscreverGrupo(QStringLiteral("/infUnidTransp"));
    }
}

// Writes one peri group per dangerous good. The group always carries ID #89; IDLimite is used only
// when the count goes to AlertarLimite with 990, which lets each caller report its own ID.
void TMDFeW::GerarPeri(const OwnedList<TperiCollectionItem> &Perigosos, const QString &IDLimite)
{
    TGerador &g = Gerador;
    for (const TperiCollectionItem &peri : Perigosos) {
        g.EscreverGrupo(QStringLiteral("peri"), QStringLiteral("#89"));
        g.EscreverCampo(fcTexto, QStringLiteral("#90"), QStringLiteral("nONU"), 1, 4, 1, peri.nONU,
                        QStringLiteral("Número ONU/UN"));
        g.EscreverCampo(fcTexto, QStringLiteral("#91"), QStringLiteral("xNomeAE"), 1, 150, 1, peri.xNomeAE,
                        QStringLiteral("Nome apropriado para embarque do produto"));
        g.EscreverCampo(fcTexto, QStringLiteral("#92"), QStringLiteral("xClaRisco"), 1, 40, 1, peri.xClaRisco,
                        QStringLiteral("Classe e Risco secundário"));
        g.EscreverCampo(fcTexto, QStringLiteral("#93"), QStringLiteral("grEmb"), 1, 6, 0, peri.grEmb,
                        QStringLiteral("Grupo de Embalagem"));
        // qTotProd and qVolTipo are text fields, so these quantities keep their stored string
        // rather than a decimal format.
        g.EscreverCampo(fcTexto, QStringLiteral("#94"), QStringLiteral("qTotProd"), 1, 20, 1, peri.qTotProd,
                        QStringLiteral("Quantidade total por produto"));
        g.EscreverCampo(fcTexto, QStringLiteral("#95"), QStringLiteral("qVolTipo"), 1, 60, 0, peri.qVolTipo,
                        QStringLiteral("Quantidade e tipo de volumes"));
        g.EscreverGrupo(QStringLiteral("/peri"));
    }
    AlertarLimite(Perigosos.Count(), 990, IDLimite, QStringLiteral("peri"),
                  QStringLiteral("Preenchido quando for transporte de produtos classificados pela ONU como perigosos"));
}

} // namespace mdfe
