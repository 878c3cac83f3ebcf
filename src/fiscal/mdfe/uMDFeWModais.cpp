// The air (aereo), waterway (aquav) and rail (ferrov) modals of the MDF-e writer.

#include "fiscal/mdfe/uMDFeW.h"

#include "fiscal/mdfe/uMDFe.h"

namespace mdfe {

using enum TfscFormatoCampo;

// Writes the aereo group straight from MDFe->aereo, with no conditions or checks. nac and matr are
// written as integers, the flight number and aerodromes as text, and dVoo as a date; dVoo is the
// only field here passed 0 where the others pass 1.
void TMDFeW::GerarAereo()
{
    TGerador &g = Gerador;
    const Taereo &aereo = MDFe->aereo;
    g.EscreverGrupo(QStringLiteral("aereo"), QStringLiteral("#01"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#02"), QStringLiteral("nac"), 1, 4, 1, aereo.nac,
                    QStringLiteral("Marca da Nacionalidade da Aeronave"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#03"), QStringLiteral("matr"), 1, 6, 1, aereo.matr,
                    QStringLiteral("Marca da Matricula da Aeronave"));
    g.EscreverCampo(fcTexto, QStringLiteral("#04"), QStringLiteral("nVoo"), 5, 9, 1, aereo.nVoo,
                    QStringLiteral("Número do Vôo"));
    g.EscreverCampo(fcTexto, QStringLiteral("#05"), QStringLiteral("cAerEmb"), 3, 4, 1, aereo.cAerEmb,
                    QStringLiteral("Aeródromo de Embarque"));
    g.EscreverCampo(fcTexto, QStringLiteral("#06"), QStringLiteral("cAerDes"), 3, 4, 1, aereo.cAerDes,
                    QStringLiteral("Aeródromo de Destino"));
    g.EscreverCampo(fcData, QStringLiteral("#07"), QStringLiteral("dVoo"), 10, 10, 0, aereo.dVoo,
                    QStringLiteral("Data do Vôo"));
    g.EscreverGrupo(QStringLiteral("/aereo"));
}

// Writes the aquav group, where Layout300() decides several parts: the vessel identifier, the
// transhipment port and navigation type, xBalsa inside each convoy item, and the empty transport
// units list. Each repeated list is written in full and only then counted by AlertarLimite, with
// limits 5, 5, 30, 999 and 999.
void TMDFeW::GerarAquav()
{
    TGerador &g = Gerador;
    const Taquav &aquav = MDFe->aquav;
    g.EscreverGrupo(QStringLiteral("aquav"), QStringLiteral("#01"));
    // Exactly one of irin and CNPJAgeNav is written: irin under Layout300() and CNPJAgeNav
    // otherwise, so the other stored value is ignored.
    if (Layout300())
        g.EscreverCampo(fcTexto, QStringLiteral("#03"), QStringLiteral("irin"), 1, 10, 1, aquav.irin,
                        QStringLiteral("Irin do navio sempre deverá ser informado"));
    else
        g.EscreverCampo(fcTexto, QStringLiteral("#02"), QStringLiteral("CNPJAgeNav"), 14, 14, 1, aquav.CNPJAgeNav,
                        QStringLiteral("CNPJ da Agência de Navegação"));
    g.EscreverCampo(fcTexto, QStringLiteral("#04"), QStringLiteral("tpEmb"), 2, 2, 1, aquav.tpEmb,
                    QStringLiteral("Tipo de Embarcação"));
    g.EscreverCampo(fcTexto, QStringLiteral("#05"), QStringLiteral("cEmbar"), 1, 10, 1, aquav.cEmbar,
                    QStringLiteral("Código da Embarcação"));
    g.EscreverCampo(fcTexto, QStringLiteral("#06"), QStringLiteral("xEmbar"), 1, 60, 1, aquav.xEmbar,
                    QStringLiteral("Nome da Embarcação"));
    g.EscreverCampo(fcTexto, QStringLiteral("#07"), QStringLiteral("nViag"), 1, 10, 1, aquav.nViag,
                    QStringLiteral("Número da Viagem"));
    g.EscreverCampo(fcTexto, QStringLiteral("#08"), QStringLiteral("cPrtEmb"), 1, 5, 1, aquav.cPrtEmb,
                    QStringLiteral("Código do Porto de Embarque"));
    g.EscreverCampo(fcTexto, QStringLiteral("#09"), QStringLiteral("cPrtDest"), 1, 5, 1, aquav.cPrtDest,
                    QStringLiteral("Código do Porto de Destino"));
    // On other layouts both fields are left out entirely, whatever their stored values.
    if (Layout300()) {
        g.EscreverCampo(fcTexto, QStringLiteral("#10"), QStringLiteral("prtTrans"), 1, 60, 0, aquav.prtTrans,
                        QStringLiteral("Porto de Transbordo"));
        g.EscreverCampo(fcTexto, QStringLiteral("#11"), QStringLiteral("tpNav"), 1, 1, 0,
                        TipoNavegacaoToStr(aquav.tpNav), QStringLiteral("Tipo de Navegação"));
    }

    // The terminal lists write code, then name, for each item; the loading and unloading lists
    // share the limit 5.
    for (const TinfTermCarregCollectionItem &terminal : aquav.infTermCarreg) {
        g.EscreverGrupo(QStringLiteral("infTermCarreg"), QStringLiteral("#12"));
        g.EscreverCampo(fcTexto, QStringLiteral("#13"), QStringLiteral("cTermCarreg"), 1, 8, 1, terminal.cTermCarreg,
                        QStringLiteral("Código do Terminal de Carregamento"));
        g.EscreverCampo(fcTexto, QStringLiteral("#13"), QStringLiteral("xTermCarreg"), 1, 60, 1, terminal.xTermCarreg,
                        QStringLiteral("Nome do Terminal de Carregamento"));
        g.EscreverGrupo(QStringLiteral("/infTermCarreg"));
    }
    AlertarLimite(aquav.infTermCarreg.Count(), 5, QStringLiteral("#12"), QStringLiteral("infTermCarreg"),
                  QStringLiteral("Grupo de informações dos terminais de carregamento"));

    for (const TinfTermDescarregCollectionItem &terminal : aquav.infTermDescarreg) {
        g.EscreverGrupo(QStringLiteral("infTermDescarreg"), QStringLiteral("#14"));
        g.EscreverCampo(fcTexto, QStringLiteral("#15"), QStringLiteral("cTermDescarreg"), 1, 8, 1,
                        terminal.cTermDescarreg, QStringLiteral("Código do Terminal de Descarregamento"));
        g.EscreverCampo(fcTexto, QStringLiteral("#15"), QStringLiteral("xTermDescarreg"), 1, 60, 1,
                        terminal.xTermDescarreg, QStringLiteral("Nome do Terminal de Descarregamento"));
        g.EscreverGrupo(QStringLiteral("/infTermDescarreg"));
    }
    AlertarLimite(aquav.infTermDescarreg.Count(), 5, QStringLiteral("#14"), QStringLiteral("infTermDescarreg"),
                  QStringLiteral("Grupo de informações dos terminais de descarregamento"));

    // Convoy vessels always write cEmbComb; xBalsa is added only under Layout300().
    for (const TinfEmbCombCollectionItem &comboio : aquav.infEmbComb) {
        g.EscreverGrupo(QStringLiteral("infEmbComb"), QStringLiteral("#16"));
        g.EscreverCampo(fcTexto, QStringLiteral("#17"), QStringLiteral("cEmbComb"), 1, 10, 1, comboio.cEmbComb,
                        QStringLiteral("Código da Embarcação do comboio"));
        if (Layout300())
            g.EscreverCampo(fcTexto, QStringLiteral("#18"), QStringLiteral("xBalsa"), 1, 60, 1, comboio.xBalsa,
                            QStringLiteral("Identificador da Balsa"));
        g.EscreverGrupo(QStringLiteral("/infEmbComb"));
    }
    AlertarLimite(aquav.infEmbComb.Count(), 30, QStringLiteral("#16"), QStringLiteral("infEmbComb"),
                  QStringLiteral("Informações das Embarcações do Comboio"));

    // Empty cargo units write the id before the type, the reverse of the type-then-id order used
    // for loaded units in GerarInfUnidTransp.
    for (const TinfUnidCargaVaziaCollectionItem &unidade : aquav.infUnidCargaVazia) {
        g.EscreverGrupo(QStringLiteral("infUnidCargaVazia"), QStringLiteral("#019"));
        g.EscreverCampo(fcTexto, QStringLiteral("#020"), QStringLiteral("idUnidCargaVazia"), 1, 20, 1,
                        unidade.idUnidCargaVazia, QStringLiteral("Identificação da Unidade de Carga"));
        g.EscreverCampo(fcTexto, QStringLiteral("#021"), QStringLiteral("tpUnidCargaVazia"), 1, 1, 1,
                        TipoUnidadeCargaToStr(unidade.tpUnidCargaVazia), QStringLiteral("Tipo de Unidade de Carga"));
        g.EscreverGrupo(QStringLiteral("/infUnidCargaVazia"));
    }
    // Limit 999, the same as for the empty transport units below.
    AlertarLimite(aquav.infUnidCargaVazia.Count(), 999, QStringLiteral("#19"), QStringLiteral("infUnidCargaVazia"),
                  QStringLiteral("Informações das Unidades de Carga vazias"));

    // Empty transport units are written only under Layout300(), and their limit check sits inside
    // the same branch, so other layouts neither write nor count them.
    if (Layout300()) {
        for (const TinfUnidTranspVaziaCollectionItem &unidade : aquav.infUnidTranspVazia) {
            g.EscreverGrupo(QStringLiteral("infUnidTranspVazia"), QStringLiteral("#022"));
            g.EscreverCampo(fcTexto, QStringLiteral("#023"), QStringLiteral("idUnidTranspVazia"), 1, 20, 1,
                            unidade.idUnidTranspVazia, QStringLiteral("Identificação da Unidade de Transporte"));
            g.EscreverCampo(fcTexto, QStringLiteral("#024"), QStringLiteral("tpUnidTranspVazia"), 1, 1, 1,
                            TipoUnidadeTransporteToStr(unidade.tpUnidTranspVazia),
                            QStringLiteral("Tipo de Unidade de Transporte"));
            g.EscreverGrupo(QStringLiteral("/infUnidTranspVazia"));
        }
        AlertarLimite(aquav.infUnidTranspVazia.Count(), 999, QStringLiteral("#22"), QStringLiteral("infUnidTranspVazia"),
                      QStringLiteral("Informações das Unidades de Transporte vazias"));
    }
    g.EscreverGrupo(QStringLiteral("/aquav"));
}

// Writes ferrov as a trem group of train data followed by one vag group per wagon. trem is closed
// before the wagon loop, so the vag groups sit beside trem inside ferrov rather than inside trem.
void TMDFeW::GerarFerrov()
{
    TGerador &g = Gerador;
    const Tferrov &ferrov = MDFe->ferrov;
    // ferrov opens before trem and closes last, after every wagon.
    g.EscreverGrupo(QStringLiteral("ferrov"), QStringLiteral("#01"));
    g.EscreverGrupo(QStringLiteral("trem"), QStringLiteral("#02"));
    g.EscreverCampo(fcTexto, QStringLiteral("#03"), QStringLiteral("xPref"), 1, 10, 1, ferrov.xPref,
                    QStringLiteral("Prefixo do Trem"));
    // dhTrem goes through EscreverDataHoraLayout with 1 under Layout300() and 0 otherwise; it is
    // the only trem field whose call changes with the layout.
    EscreverDataHoraLayout(QStringLiteral("#04"), QStringLiteral("dhTrem"), Layout300() ? 1 : 0, ferrov.dhTrem,
                           QStringLiteral("Data e Hora de liberação do Trem na origem"));
    g.EscreverCampo(fcTexto, QStringLiteral("#05"), QStringLiteral("xOri"), 1, 3, 1, ferrov.xOri,
                    QStringLiteral("Origem do Trem"));
    g.EscreverCampo(fcTexto, QStringLiteral("#06"), QStringLiteral("xDest"), 1, 3, 1, ferrov.xDest,
                    QStringLiteral("Destino do Trem"));
    // qVag is written as given; nothing here compares it with the number of vag items written
    // below.
    g.EscreverCampo(fcInteiro, QStringLiteral("#07"), QStringLiteral("qVag"), 1, 3, 1, ferrov.qVag,
                    QStringLiteral("Quantidade de vagões carregados"));
    g.EscreverGrupo(QStringLiteral("/trem"));

    // One description string, shared by the three wagon fields written only when versao is 3 or
    // more.
    const QString semDescricao = QStringLiteral("****");
    for (const TvagCollectionItem &vagao : ferrov.vag) {
        g.EscreverGrupo(QStringLiteral("vag"), QStringLiteral("#08"));
        // The weights and wagon type depend on infMDFe.versao, not Layout300(), and come before
        // serie. From version 3 on, each vag therefore starts with pesoBC, pesoR and tpVag.
        if (MDFe->infMDFe.versao >= 3) {
            g.EscreverCampo(fcDecimal3, QStringLiteral("#09"), QStringLiteral("pesoBC"), 1, 7, 1, vagao.pesoBC,
                            semDescricao);
            g.EscreverCampo(fcDecimal3, QStringLiteral("#10"), QStringLiteral("pesoR"), 1, 7, 1, vagao.pesoR,
                            semDescricao);
            g.EscreverCampo(fcTexto, QStringLiteral("#11"), QStringLiteral("tpVag"), 1, 3, 0, vagao.tpVag, semDescricao);
        }
        g.EscreverCampo(fcTexto, QStringLiteral("#12"), QStringLiteral("serie"), 3, 3, 1, vagao.serie,
                        QStringLiteral("Número de série"));
        g.EscreverCampo(fcInteiro, QStringLiteral("#13"), QStringLiteral("nVag"), 1, 8, 1, vagao.nVag,
                        QStringLiteral("Número de Identificação do vagão"));
        // nSeq, like tpVag, is passed 0 in the position where the other wagon fields pass 1.
        g.EscreverCampo(fcInteiro, QStringLiteral("#14"), QStringLiteral("nSeq"), 1, 3, 0, vagao.nSeq,
                        QStringLiteral("Sequência do vagão na composição"));
        g.EscreverCampo(fcDecimal3, QStringLiteral("#15"), QStringLiteral("TU"), 1, 7, 1, vagao.TU,
                        QStringLiteral("Tonelada Útil"));
        g.EscreverGrupo(QStringLiteral("/vag"));
    }
    // The wagon count goes to AlertarLimite with 990 only after every wagon is written, the same
    // limit used for dangerous goods.
    AlertarLimite(ferrov.vag.Count(), 990, QStringLiteral("#08"), QStringLiteral("vag"),
                  QStringLiteral("informações dos Vagões"));
    g.EscreverGrupo(QStringLiteral("/ferrov"));
}

} // namespace mdfe
