// Insurance (seg), totals (tot), seals (lacres), authorised readers
// (autXML), additional information (infAdic) and technical responsible
// (infRespTec) groups of the MDF-e writer.

#include "fiscal/mdfe/uMDFeW.h"

#include "fiscal/dfe/DFeAssinaturaModelo.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uMDFe.h"

namespace mdfe {

using enum TfscFormatoCampo;

namespace {


} // namespace

void TMDFeW::GerarSeg()
{
    TGerador &g = Gerador;
    // One seg group per insurance item; the list limit is only checked after all are written.
    for (const TsegCollectionItem &seg : MDFe->seg) {
        g.EscreverGrupo(QStringLiteral("seg"), QStringLiteral("#118"));
        g.EscreverGrupo(QStringLiteral("infResp"), QStringLiteral("#119"));
        g.EscreverCampo(fcTexto, QStringLiteral("#120"), QStringLiteral("respSeg"), 1, 1, 1,
                        ResponsavelSeguroMDFeToStr(seg.respSeg), QStringLiteral("Responsável pelo Seguro"));
        g.EscreverCampoCNPJCPF(QStringLiteral("#121"), QStringLiteral("#122"), seg.CNPJCPF, false);
        g.EscreverGrupo(QStringLiteral("/infResp"));
        // The insurer group appears only when its name is filled.
        if (!seg.xSeg.isEmpty()) {
            g.EscreverGrupo(QStringLiteral("infSeg"), QStringLiteral("#123"));
            g.EscreverCampo(fcTexto, QStringLiteral("#124"), QStringLiteral("xSeg"), 1, 30, 1, seg.xSeg,
                            QStringLiteral("Nome da Seguradora"));
            g.EscreverCampoCNPJ(QStringLiteral("#125"), seg.CNPJ, 1058, false);
            g.EscreverGrupo(QStringLiteral("/infSeg"));
        }
        // Ocorrencias 0 marks the policy number as optional, unlike the 1 of the responsible's
        // code.
        g.EscreverCampo(fcTexto, QStringLiteral("#126"), QStringLiteral("nApol"), 1, 20, 0, seg.nApol,
                        QStringLiteral("Número da Apólice"));
        // Each endorsement number is its own nAver element inside the same seg.
        for (const TaverCollectionItem &averbacao : seg.aver)
            g.EscreverCampo(fcTexto, QStringLiteral("#127"), QStringLiteral("nAver"), 1, 40, 0, averbacao.nAver,
                            QStringLiteral("Número da Averbação"));
        // Too many endorsements give an alert; every one is still written.
        AlertarLimite(seg.aver.Count(), limiteGrupos, QStringLiteral("#369"), QStringLiteral("nAver"),
                      QStringLiteral("Número da Averbação"));
        g.EscreverGrupo(QStringLiteral("/seg"));
    }
    // The alert for the number of seg groups comes after all of them are written.
    AlertarLimite(MDFe->seg.Count(), limiteGrupos, QStringLiteral("#118"), QStringLiteral("seg"),
                  QStringLiteral("Informações de seguro da carga"));
}

void TMDFeW::GerarTot()
{
    TGerador &g = Gerador;
    const Ttot &tot = MDFe->tot;
    // The document counts allow up to 4 digits.
    g.EscreverGrupo(QStringLiteral("tot"), QStringLiteral("#068"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#069"), QStringLiteral("qCTe"), 1, 4, 0, tot.qCTe,
                    QStringLiteral("Quantidade total de CTe relacionados no Manifesto"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#070"), QStringLiteral("qCT"), 1, 4, 0, tot.qCT,
                    QStringLiteral("Quantidade total de CT relacionados no Manifesto"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#071"), QStringLiteral("qNFe"), 1, 4, 0, tot.qNFe,
                    QStringLiteral("Quantidade total de NFe relacionados no Manifesto"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#072"), QStringLiteral("qNF"), 1, 4, 0, tot.qNF,
                    QStringLiteral("Quantidade total de NF relacionados no Manifesto"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#072a"), QStringLiteral("qMDFe"), 1, 4, 0, tot.qMDFe,
                    QStringLiteral("Quantidade total de MDF-e relacionados no Manifesto Aquaviário"));
    // The cargo value has 2 decimals and the gross weight 4, both up to 15 characters.
    g.EscreverCampo(fcDecimal2, QStringLiteral("#073"), QStringLiteral("vCarga"), 1, 15, 1, tot.vCarga,
                    QStringLiteral("Valor do documento"));
    // The unit code must be exactly 2 characters.
    g.EscreverCampo(fcTexto, QStringLiteral("#074"), QStringLiteral("cUnid"), 2, 2, 1, UnidadeMedidaToStr(tot.cUnid),
                    QStringLiteral("Código da unidade de medida"));
    g.EscreverCampo(fcDecimal4, QStringLiteral("#075"), QStringLiteral("qCarga"), 1, 15, 1, tot.qCarga,
                    QStringLiteral("Peso Bruto Total da Carga / Mercadoria Transportada"));
    g.EscreverGrupo(QStringLiteral("/tot"));
}

void TMDFeW::GerarLacres()
{
    // The seal list is written by the shared seal writer, with 60 as its maximum and limiteGrupos
    // as the list limit.
    GerarLacresGrupo(MDFe->lacres, QStringLiteral("lacres"), QStringLiteral("#076"), QStringLiteral("#077"), 60,
                     limiteGrupos, QStringLiteral("Grupo de lacres"));
}

void TMDFeW::GerarAutXML()
{
    TGerador &g = Gerador;
    for (const TautXMLCollectionItem &autorizado : MDFe->autXML) {
        g.EscreverGrupo(QStringLiteral("autXML"), QStringLiteral("#140"));
        g.EscreverCampoCNPJCPF(QStringLiteral("#141"), QStringLiteral("#142"), autorizado.CNPJCPF);
        g.EscreverGrupo(QStringLiteral("/autXML"));
    }
    // More than 10 authorised readers raise an alert; all are still written.
    AlertarLimite(MDFe->autXML.Count(), 10, QStringLiteral("#140"), QStringLiteral("autXML"),
                  QStringLiteral("Autorizados para download do XML do DF-e"));
}

void TMDFeW::GerarInfAdic()
{
    const TinfAdic &adic = MDFe->infAdic;
    // The group appears when either text is filled; the empty one is then left out.
    if (adic.infAdFisco.isEmpty() && adic.infCpl.isEmpty())
        return;
    TGerador &g = Gerador;
    g.EscreverGrupo(QStringLiteral("infAdic"), QStringLiteral("#078"));
    g.EscreverCampo(fcTexto, QStringLiteral("#079"), QStringLiteral("infAdFisco"), 1, 2000, 0, adic.infAdFisco,
                    QStringLiteral("Informações adicionais de interesse do Fisco"));
    g.EscreverCampo(fcTexto, QStringLiteral("#080"), QStringLiteral("infCpl"), 1, 2000, 0, adic.infCpl,
                    QStringLiteral("Informações complementares de interesse do contribuinte"));
    g.EscreverGrupo(QStringLiteral("/infAdic"));
}

void TMDFeW::GerarInfRespTec()
{
    const TinfRespTec &resp = MDFe->infRespTec;
    // Without a CNPJ the whole group is left out; GerarXml calls this only under layout 3.00.
    if (resp.CNPJ.isEmpty())
        return;
    TGerador &g = Gerador;
    g.EscreverGrupo(QStringLiteral("infRespTec"), QStringLiteral("#081"));
    g.EscreverCampoCNPJ(QStringLiteral("#82"), resp.CNPJ, 1058, true);
    // Contact 2 to 60 characters, email 6 to 60, phone 7 to 12.
    g.EscreverCampo(fcTexto, QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, resp.xContato,
                    QStringLiteral("Nome do Contato"));
    g.EscreverCampo(fcTexto, QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, resp.email,
                    QStringLiteral("Endereço de Email"));
    g.EscreverCampo(fcTexto, QStringLiteral("#085"), QStringLiteral("fone"), 7, 12, 1, resp.fone,
                    QStringLiteral("Telefone"));
    // Both the identifier and the secret are needed; with either missing, neither field is
    // written.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        // The identifier must have exactly 3 digits.
        g.EscreverCampo(fcInteiro, QStringLiteral("#086"), QStringLiteral("idCSRT"), 3, 3, 1, IdCSRT,
                        QStringLiteral("Identificador CSRT - Código de Segurança do Responsável Técnico"));
        // The hash is taken over the secret and the access key, so GerarChave must already have
        // run; the result has exactly 28 characters.
        g.EscreverCampo(fcTexto, QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1,
                        CalcularHashCSRT(CSRT, m_chave),
                        QStringLiteral("Hash do CSRT - Código de Segurança do Responsável Técnico"));
    }
    g.EscreverGrupo(QStringLiteral("/infRespTec"));
}

} // namespace mdfe
