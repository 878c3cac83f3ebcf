// The modal group (infModal) and the road modal (rodo) of the MDF-e writer.

#include "fiscal/mdfe/uMDFeW.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uMDFe.h"

namespace mdfe {

using enum TfscFormatoCampo;

namespace {

// Writes the modal part of an MDF-e document: GerarInfModal opens infModal with the version of the
// chosen modal and hands off to the writer for that modal; for road it hands off to GerarRodo.
// GerarRodo emits the rodo group and calls the vehicle, owner, toll-voucher and seal writers in
// the order their elements appear in the output. Layout300 is asked at several points and switches
// between two shapes of rodo. With the 3.00 layout, RNTRC, CIOT and the toll voucher move into
// infANTT, and seals are added. Each repeating group is followed by AlertarLimite with its count.
const QString descricaoUFVeiculo = QStringLiteral("Código do UF (Unidade da Federação)");
const QString descricaoRNTRC = QStringLiteral("Registro Nacional de Transportadores Rodoviários de Carga");
const QString descricaoPlaca = QStringLiteral("Placa do Veículo");
const QString descricaoTara = QStringLiteral("Tara em KG");
const QString descricaoCapKG = QStringLiteral("Capacidade em KG");
const QString descricaoCapM3 = QStringLiteral("Capacidade em m3");
const QString descricaoCInt = QStringLiteral("Código interno do veículo");
const QString descricaoCarroceria = QStringLiteral("Tipo de Carroceria");
const QString descricaoPagador = QStringLiteral("CNPJ do responsável pelo pagamento do Vale-Pedágio");

} // namespace

void TMDFeW::GerarInfModal()
{
    // The modal read here drives both the versaoModal attribute and the dispatch, so the version
    // always matches the group that is written.
    const TModalidadeMDFe modal = MDFe->ide.modal;
    Gerador.EscreverGrupo(QStringLiteral("infModal versaoModal=\"") + VersaoModalMDFeToStr(VersaoDF, modal)
                              + QLatin1Char('"'),
                          QStringLiteral("#041"));
    // The switch has no default, so a modal outside these four cases closes infModal with nothing
    // inside it.
    switch (modal) {
    case TModalidadeMDFe::modRodoviario: GerarRodo(); break;
    case TModalidadeMDFe::modAereo: GerarAereo(); break;
    case TModalidadeMDFe::modAquaviario: GerarAquav(); break;
    case TModalidadeMDFe::modFerroviario: GerarFerrov(); break;
    }
    Gerador.EscreverGrupo(QStringLiteral("/infModal"));
}

void TMDFeW::GerarRodo()
{
    TGerador &g = Gerador;
    const Trodo &rodo = MDFe->rodo;
    g.EscreverGrupo(QStringLiteral("rodo"), QStringLiteral("#01"));
    // With the 3.00 layout, RNTRC and CIOT are written inside infANTT. With older layouts they are
    // written directly under rodo, and infANTT is never written.
    if (Layout300()) {
        GerarInfANTT();
    } else {
        g.EscreverCampo(fcTexto, QStringLiteral("#02"), QStringLiteral("RNTRC"), 8, 8, 0, SomenteNumeros(rodo.RNTRC),
                        descricaoRNTRC);
        g.EscreverCampo(fcTexto, QStringLiteral("#03"), QStringLiteral("CIOT"), 12, 12, 0, rodo.CIOT,
                        QStringLiteral("Código Identificador da Operação de Transporte"));
    }
    GerarVeicTracao();
    GerarVeicReboque();
    // The toll voucher is written at rodo level only for older layouts. In 3.00 GerarInfANTT
    // writes it instead, so it never appears twice.
    if (!Layout300() && !rodo.valePed.disp.isEmpty())
        GerarValePed(rodo.valePed);
    g.EscreverCampo(fcTexto, QStringLiteral("#45"), QStringLiteral("codAgPorto"), 1, 16, 0, rodo.codAgPorto,
                    QStringLiteral("Código de Agendamento no Porto"));
    // Seals of the road vehicle exist only in the 3.00 layout. They come after codAgPorto, just
    // before rodo closes.
    if (Layout300())
        GerarLacresGrupo(rodo.lacRodo, QStringLiteral("lacRodo"), QStringLiteral("#57"), QStringLiteral("#58"), 20,
                         limiteGrupos, QStringLiteral("Lacres do veículo"));
    g.EscreverGrupo(QStringLiteral("/rodo"));
}

void TMDFeW::GerarInfANTT()
{
    TGerador &g = Gerador;
    const TinfANTT &antt = MDFe->rodo.infANTT;
    // The whole infANTT group is left out only when all four parts are empty. Once any of them is
    // present, RNTRC is written even if it is empty.
    if (antt.RNTRC.isEmpty() && antt.infCIOT.isEmpty() && antt.valePed.disp.isEmpty() && antt.infContratante.isEmpty())
        return;
    g.EscreverGrupo(QStringLiteral("infANTT"), QStringLiteral("#02"));
    g.EscreverCampo(fcTexto, QStringLiteral("#02"), QStringLiteral("RNTRC"), 8, 8, 0, SomenteNumeros(antt.RNTRC),
                    descricaoRNTRC);
    for (const TinfCIOTCollectionItem &ciot : antt.infCIOT) {
        g.EscreverGrupo(QStringLiteral("infCIOT"), QStringLiteral("#04"));
        g.EscreverCampo(fcTexto, QStringLiteral("#05"), QStringLiteral("CIOT"), 12, 12, 0, ciot.CIOT,
                        QStringLiteral("Código Identificador da Operação de Transporte"));
        g.EscreverCampoCNPJCPF(QStringLiteral("#06"), QStringLiteral("#07"), ciot.CNPJCPF);
        g.EscreverGrupo(QStringLiteral("/infCIOT"));
    }
    // The check runs after the loop, on the full count, so an overlong list is still written in
    // full and only raises an alert.
    AlertarLimite(antt.infCIOT.Count(), limiteGrupos, QStringLiteral("#04"), QStringLiteral("infCIOT"),
                  QStringLiteral("Dados do CIOT"));
    // The voucher nests inside infANTT here, between the CIOT and contractor groups, because
    // GerarRodo skips its own call under the 3.00 layout.
    if (!antt.valePed.disp.isEmpty())
        GerarValePed(antt.valePed);
    for (const TinfContratanteCollectionItem &contratante : antt.infContratante) {
        g.EscreverGrupo(QStringLiteral("infContratante"), QStringLiteral("#15"));
        g.EscreverCampoCNPJCPF(QStringLiteral("#16"), QStringLiteral("#17"), contratante.CNPJCPF);
        g.EscreverGrupo(QStringLiteral("/infContratante"));
    }
    AlertarLimite(antt.infContratante.Count(), limiteGrupos, QStringLiteral("#15"), QStringLiteral("infContratante"),
                  QStringLiteral("Informações dos contratantes do serviço de transporte"));
    g.EscreverGrupo(QStringLiteral("/infANTT"));
}

void TMDFeW::GerarValePed(const TvalePed &ValePed)
{
    TGerador &g = Gerador;
    g.EscreverGrupo(QStringLiteral("valePed"), QStringLiteral("#23"));
    for (const TdispCollectionItem &disp : ValePed.disp) {
        g.EscreverGrupo(QStringLiteral("disp"), QStringLiteral("#24"));
        g.EscreverCampo(fcTexto, QStringLiteral("#25"), QStringLiteral("CNPJForn"), 14, 14, 1, disp.CNPJForn,
                        QStringLiteral("CNPJ da empresa fornecedora do Vale-Pedágio"));
        // Before 3.00 the payer is always tagged CNPJPg. Under 3.00 the tag is picked by length: a
        // 14-character value is written as CNPJPg, anything else as CPFPg. For example,
        // "12345678901" (11 characters) becomes CPFPg, and an empty value also goes to CPFPg.
        if (!Layout300() || disp.CNPJPg.size() == 14)
            g.EscreverCampo(fcTexto, QStringLiteral("#26"), QStringLiteral("CNPJPg"), 14, 14, 0, disp.CNPJPg,
                            descricaoPagador);
        else
            g.EscreverCampo(fcTexto, QStringLiteral("#26"), QStringLiteral("CPFPg"), 11, 11, 0, disp.CNPJPg,
                            descricaoPagador);
        g.EscreverCampo(fcTexto, QStringLiteral("#27"), QStringLiteral("nCompra"), 1, 20, 1, disp.nCompra,
                        QStringLiteral("Número do comprovante de compra"));
        // The voucher value is written only for the 3.00 layout.
        if (Layout300())
            g.EscreverCampo(fcDecimal2, QStringLiteral("#20"), QStringLiteral("vValePed"), 1, 15, 1, disp.vValePed,
                            QStringLiteral("Valor do Vale-Pedagio"));
        g.EscreverGrupo(QStringLiteral("/disp"));
    }
    AlertarLimite(ValePed.disp.Count(), limiteGrupos, QStringLiteral("#24"), QStringLiteral("disp"),
                  QStringLiteral("Informações dos dispositivos do Vale Pedágio"));
    g.EscreverGrupo(QStringLiteral("/valePed"));
}

void TMDFeW::GerarVeicTracao()
{
    TGerador &g = Gerador;
    const TveicTracao &veiculo = MDFe->rodo.veicTracao;
    g.EscreverGrupo(QStringLiteral("veicTracao"), QStringLiteral("#04"));
    g.EscreverCampo(fcTexto, QStringLiteral("#05"), QStringLiteral("cInt"), 1, 10, 0, veiculo.cInt, descricaoCInt);
    g.EscreverCampo(fcTexto, QStringLiteral("#06"), QStringLiteral("placa"), 1, 7, 1, veiculo.placa, descricaoPlaca);
    g.EscreverCampo(fcTexto, QStringLiteral("#06a"), QStringLiteral("RENAVAM"), 9, 11, 0, veiculo.RENAVAM,
                    QStringLiteral("RENAVAM"));
    g.EscreverCampo(fcInteiro, QStringLiteral("#07"), QStringLiteral("tara"), 1, 6, 1, veiculo.tara, descricaoTara);
    g.EscreverCampo(fcInteiro, QStringLiteral("#08"), QStringLiteral("capKG"), 1, 6, 0, veiculo.capKG, descricaoCapKG);
    g.EscreverCampo(fcInteiro, QStringLiteral("#09"), QStringLiteral("capM3"), 1, 3, 0, veiculo.capM3, descricaoCapM3);
    // The traction vehicle's owner is written between capM3 and the drivers; false selects the
    // traction ids.
    GerarProp(veiculo.prop, false);
    for (const TcondutorCollectionItem &condutor : veiculo.condutor) {
        g.EscreverGrupo(QStringLiteral("condutor"), QStringLiteral("#18"));
        g.EscreverCampo(fcTexto, QStringLiteral("#19"), QStringLiteral("xNome"), 2, 60, 1, condutor.xNome,
                        QStringLiteral("Razão Social ou Nome"));
        g.EscreverCampo(fcTexto, QStringLiteral("#20"), QStringLiteral("CPF"), 11, 11, 1, condutor.CPF,
                        QStringLiteral("CPF"));
        g.EscreverGrupo(QStringLiteral("/condutor"));
    }
    // Drivers are checked against a fixed limit of 10, not limiteGrupos.
    AlertarLimite(veiculo.condutor.Count(), 10, QStringLiteral("#18"), QStringLiteral("condutor"),
                  QStringLiteral("Informações do(s) Condutor(es) do veículo"));
    g.EscreverCampo(fcTexto, QStringLiteral("#21"), QStringLiteral("tpRod"), 2, 2, 1, TipoRodadoToStr(veiculo.tpRod),
                    QStringLiteral("Tipo de Rodado"));
    g.EscreverCampo(fcTexto, QStringLiteral("#22"), QStringLiteral("tpCar"), 2, 2, 1,
                    TipoCarroceriaToStr(veiculo.tpCar), descricaoCarroceria);
    g.EscreverCampo(fcTexto, QStringLiteral("#23"), QStringLiteral("UF"), 2, 2, 1, veiculo.UF, descricaoUFVeiculo);
    g.EscreverGrupo(QStringLiteral("/veicTracao"));
}

void TMDFeW::GerarVeicReboque()
{
    TGerador &g = Gerador;
    const OwnedList<TveicReboqueCollectionItem> &reboques = MDFe->rodo.veicReboque;
    // One veicReboque group is written per trailer. An empty list writes nothing, but the limit
    // check below still runs, with a count of 0.
    for (const TveicReboqueCollectionItem &reboque : reboques) {
        g.EscreverGrupo(QStringLiteral("veicReboque"), QStringLiteral("#24"));
        g.EscreverCampo(fcTexto, QStringLiteral("#25"), QStringLiteral("cInt"), 1, 10, 0, reboque.cInt, descricaoCInt);
        g.EscreverCampo(fcTexto, QStringLiteral("#26"), QStringLiteral("placa"), 1, 7, 1, reboque.placa,
                        descricaoPlaca);
        g.EscreverCampo(fcTexto, QStringLiteral("#26a"), QStringLiteral("RENAVAM"), 9, 11, 0, reboque.RENAVAM,
                        QStringLiteral("RENAVAM"));
        g.EscreverCampo(fcInteiro, QStringLiteral("#27"), QStringLiteral("tara"), 1, 6, 1, reboque.tara, descricaoTara);
        g.EscreverCampo(fcInteiro, QStringLiteral("#28"), QStringLiteral("capKG"), 1, 6, 1, reboque.capKG,
                        descricaoCapKG);
        g.EscreverCampo(fcInteiro, QStringLiteral("#29"), QStringLiteral("capM3"), 1, 3, 0, reboque.capM3,
                        descricaoCapM3);
        // true selects the trailer ids for the owner group.
        GerarProp(reboque.prop, true);
        g.EscreverCampo(fcTexto, QStringLiteral("#38"), QStringLiteral("tpCar"), 2, 2, 1,
                        TipoCarroceriaToStr(reboque.tpCar), descricaoCarroceria);
        g.EscreverCampo(fcTexto, QStringLiteral("#39"), QStringLiteral("UF"), 2, 2, 1, reboque.UF, descricaoUFVeiculo);
        g.EscreverGrupo(QStringLiteral("/veicReboque"));
    }
    // Trailers are checked against a fixed limit of 3.
    AlertarLimite(reboques.Count(), 3, QStringLiteral("#15"), QStringLiteral("veicReboque"),
                  QStringLiteral("Dados dos reboques"));
}

void TMDFeW::GerarProp(const Tprop &Prop, bool Reboque)
{
    // The owner group is skipped only when document, RNTRC and name are all empty. IE, UF and
    // tpProp do not count toward this test.
    if (Prop.CNPJCPF.isEmpty() && Prop.RNTRC.isEmpty() && Prop.xNome.isEmpty())
        return;
    TGerador &g = Gerador;
    // The traction vehicle's owner has the ids #11 to #17, a trailer's #31 to #37.
    const int base = Reboque ? 30 : 10;
    // Builds the field id from the base. For example, id(3) gives "#13" for the traction vehicle
    // and "#33" for a trailer.
    const auto id = [base](int n) { return QLatin1Char('#') + QString::number(base + n); };
    g.EscreverGrupo(QStringLiteral("prop"), Reboque ? QStringLiteral("#30") : QStringLiteral("#32"));
    g.EscreverCampoCNPJCPF(id(1), id(2), Prop.CNPJCPF);
    g.EscreverCampo(fcTexto, id(3), QStringLiteral("RNTRC"), 8, 8, 1, SomenteNumeros(Prop.RNTRC), descricaoRNTRC);
    g.EscreverCampo(fcTexto, id(4), QStringLiteral("xNome"), 2, 60, 1, Prop.xNome, QStringLiteral("Razão Social ou Nome"));
    const QString descricaoIE = QStringLiteral("Inscrição Estadual");
    // "ISENTO" and an empty value are written as they stand. Any other IE passes through
    // SomenteNumeros and is written with a lower bound of 2 instead of 0.
    if (Prop.IE == QLatin1String("ISENTO") || Prop.IE.isEmpty())
        g.EscreverCampo(fcTexto, id(5), QStringLiteral("IE"), 0, 14, 1, Prop.IE, descricaoIE);
    else
        g.EscreverCampo(fcTexto, id(5), QStringLiteral("IE"), 2, 14, 1, SomenteNumeros(Prop.IE), descricaoIE);
    g.EscreverCampo(fcTexto, id(6), QStringLiteral("UF"), 2, 2, 1, Prop.UF, descricaoUFVeiculo);
    // The UF is validated after it is written, so a bad sigla still appears in the XML.
    ValidarSiglaUF(Prop.UF, id(6), QStringLiteral("UF"), QStringLiteral("Sigla da UF"));
    g.EscreverCampo(fcTexto, id(7), QStringLiteral("tpProp"), 1, 1, 1, TipoProprietarioToStr(Prop.tpProp),
                    QStringLiteral("Tipo de Proprietário"));
    g.EscreverGrupo(QStringLiteral("/prop"));
}

void TMDFeW::GerarLacresGrupo(const OwnedList<TlacresCollectionItem> &Lacres, const QString &Grupo,
                              const QString &IDGrupo, const QString &IDLacre, int Maximo, int Limite,
                              const QString &DescricaoLimite)
{
    // Each seal gets its own group, named by the caller, holding a single nLacre.
    for (const TlacresCollectionItem &lacre : Lacres) {
        Gerador.EscreverGrupo(Grupo, IDGrupo);
        Gerador.EscreverCampo(fcTexto, IDLacre, QStringLiteral("nLacre"), 1, Maximo, 1, lacre.nLacre,
                              QStringLiteral("Número dos Lacres"));
        Gerador.EscreverGrupo(QLatin1Char('/') + Grupo);
    }
    // A Limite of 0 or less turns off the count alert; GerarRodo passes limiteGrupos.
    if (Limite > 0)
        AlertarLimite(Lacres.Count(), Limite, IDGrupo, Grupo, DescricaoLimite);
}

} // namespace mdfe
