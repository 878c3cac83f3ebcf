/*
 * Builders of sample models for the manifest tests: a shared header and issuer, road vehicles, a
 * full road manifest, and air, waterway and rail manifests, plus events of each detail type and a
 * time-zone switch. PreencherCabecalho must run first in each modal builder, since the later steps
 * index the single unloading municipality it adds. Tests rely on the counts these builders leave,
 * such as one loading municipality, one driver and one trailer, to reach the writer's occurrence
 * limits by adding a known number of items. FusoHorarioPorEstado changes the global time-zone
 * configuration for its lifetime and restores the saved copy when destroyed.
 */
#include "ManifestoTeste.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uMDFe.h"

using namespace mdfe;

QString ChaveValida(int Modelo, int Numero, int Serie, const QString &CNPJ)
{
    // State 43 and the issue date are fixed; the code argument adds Numero % 7 to 12345670, so
    // number 154424 gives 12345674 and number 77 gives 12345670.
    return GerarChaveAcesso(43, QDate(2024, 1, 15), CNPJ, Serie, Numero, 1, 12345670 + Numero % 7, Modelo);
}

QDateTime DataHoraEmissao()
{
    // A local time with no offset; the 3.00 layout adds the issuer state's offset when writing it.
    return QDateTime(QDate(2024, 1, 30), QTime(14, 43, 33));
}

void PreencherCabecalho(TMDFe &MDFe, TModalidadeMDFe Modal, TTipoEmitenteMDFe TipoEmitente)
{
    // Version 3.00 selects the current layout.
    MDFe.infMDFe.versao = 3.00;
    TIde &ide = MDFe.ide;
    ide.cUF = 43;
    ide.tpAmb = TfscTipoAmbiente::taHomologacao;
    ide.tpEmit = TipoEmitente;
    ide.mod = QStringLiteral("58");
    ide.serie = 1;
    ide.nMDF = 4518;
    ide.cMDF = 24018154;
    ide.modal = Modal;
    ide.dhEmi = DataHoraEmissao();
    ide.tpEmis = TfscTipoEmissao::teNormal;
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("2.0.0");
    ide.UFIni = QStringLiteral("RS");
    ide.UFFim = QStringLiteral("SP");
    // Exactly one loading municipality, which tests extend to reach the limit of 50.
    TinfMunCarregaCollectionItem &carrega = ide.infMunCarrega.Add();
    carrega.cMunCarrega = 4302105;
    carrega.xMunCarrega = QStringLiteral("Bento Gonçalves");
    // Two route states, written in this order.
    ide.infPercurso.Add().UFPer = QStringLiteral("SC");
    ide.infPercurso.Add().UFPer = QStringLiteral("PR");

    Temit &emit = MDFe.emit;
    emit.CNPJCPF = QStringLiteral("86933033000100");
    emit.IE = QStringLiteral("0100072968");
    emit.xNome = QStringLiteral("Transpaese Transportes Eireli");
    emit.xFant = QStringLiteral("Transpaese RS");
    emit.enderEmit.xLgr = QStringLiteral("BR 470 km 217,9");
    emit.enderEmit.nro = QStringLiteral("1");
    emit.enderEmit.xBairro = QStringLiteral("Vino Sul");
    emit.enderEmit.cMun = 4302105;
    emit.enderEmit.xMun = QStringLiteral("Bento Gonçalves");
    emit.enderEmit.CEP = 95701350;
    emit.enderEmit.UF = QStringLiteral("RS");
    emit.enderEmit.fone = QStringLiteral("(54) 2105-9000");

    // The only unloading municipality; the other builders reach it as index 0 to attach documents.
    TinfMunDescargaCollectionItem &descarga = MDFe.infDoc.infMunDescarga.Add();
    descarga.cMunDescarga = 3518800;
    descarga.xMunDescarga = QStringLiteral("Guarulhos");

    MDFe.tot.vCarga = 326558.41;
    MDFe.tot.cUnid = TfscUnidadeMedida::uKG;
    MDFe.tot.qCarga = 27110.8864;
}

void PreencherVeiculosDaAmostra(TMDFe &MDFe)
{
    // The tractor gets one driver and the sample one trailer, so tests reach the limits of ten
    // drivers and three trailers by adding ten and three.
    TveicTracao &tracao = MDFe.rodo.veicTracao;
    tracao.cInt = QStringLiteral("01");
    tracao.placa = QStringLiteral("JAZ7G43");
    tracao.RENAVAM = QStringLiteral("01280189999");
    tracao.tara = 31000;
    tracao.capKG = 31000;
    tracao.capM3 = 100;
    TcondutorCollectionItem &condutor = tracao.condutor.Add();
    condutor.xNome = QStringLiteral("FLORI LORANDI");
    condutor.CPF = QStringLiteral("27476766091");
    tracao.tpRod = TfscTipoRodado::trCavaloMecanico;
    tracao.tpCar = TfscTipoCarroceria::tcFechada;
    tracao.UF = QStringLiteral("AC");

    TveicReboqueCollectionItem &reboque = MDFe.rodo.veicReboque.Add();
    reboque.cInt = QStringLiteral("02");
    reboque.placa = QStringLiteral("IPU5410");
    reboque.tara = 9700;
    reboque.capKG = 31000;
    reboque.tpCar = TfscTipoCarroceria::tcFechada;
    reboque.UF = QStringLiteral("RS");
}

void PreencherManifestoRodoviario(TMDFe &MDFe)
{
    // Called with two arguments, so the issuer type comes from the header's default.
    PreencherCabecalho(MDFe, TModalidadeMDFe::modRodoviario);
    MDFe.ide.tpTransp = TTipoTransportadorMDFe::ttrETC;

    Trodo &rodo = MDFe.rodo;
    // The 3.00 ANTT group: registration, one CIOT, one toll voucher and one contracting party.
    rodo.infANTT.RNTRC = QStringLiteral("00043753");
    TinfCIOTCollectionItem &ciot = rodo.infANTT.infCIOT.Add();
    ciot.CIOT = QStringLiteral("123456789012");
    ciot.CNPJCPF = QStringLiteral("86933033000100");
    TdispCollectionItem &disp = rodo.infANTT.valePed.disp.Add();
    disp.CNPJForn = QStringLiteral("04088208000165");
    disp.CNPJPg = QStringLiteral("86933033000100");
    disp.nCompra = QStringLiteral("104900248825669");
    disp.vValePed = 400.20;
    rodo.infANTT.infContratante.Add().CNPJCPF = QStringLiteral("27476766091");

    PreencherVeiculosDaAmostra(MDFe);
    Tprop &prop = rodo.veicTracao.prop;
    // Fourteen digits, so the tractor owner is written as a CNPJ.
    prop.CNPJCPF = QStringLiteral("04088208000165");
    prop.RNTRC = QStringLiteral("12345678");
    prop.xNome = QStringLiteral("Transportes Proprietária Ltda");
    // Kept as ISENTO rather than a number.
    prop.IE = QStringLiteral("ISENTO");
    prop.UF = QStringLiteral("RS");
    prop.tpProp = TfscTipoProprietario::tpOutros;
    rodo.codAgPorto = QStringLiteral("AG123");
    rodo.lacRodo.Add().nLacre = QStringLiteral("5450");

    // The transport document goes under the unloading municipality added by the header.
    TinfCTeCollectionItem &cte = MDFe.infDoc.infMunDescarga[0].infCTe.Add();
    cte.chCTe = ChaveValida(57, 154424);
    cte.indReentrega = QStringLiteral("1");
    TinfUnidTranspCollectionItem &unidade = cte.infUnidTransp.Add();
    unidade.tpUnidTransp = TfscTipoUnidadeTransporte::utRodoviarioReboque;
    unidade.idUnidTransp = QStringLiteral("IPU5410");
    unidade.lacUnidTransp.Add().nLacre = QStringLiteral("5455");
    TinfUnidCargaCollectionItem &carga = unidade.infUnidCarga.Add();
    carga.tpUnidCarga = TfscTipoUnidadeCarga::ucPallet;
    carga.idUnidCarga = QStringLiteral("PAL01");
    carga.lacUnidCarga.Add().nLacre = QStringLiteral("5456");
    carga.qtdRat = 1.5;
    unidade.qtdRat = 2;
    TperiCollectionItem &peri = cte.peri.Add();
    peri.nONU = QStringLiteral("1203");
    peri.xNomeAE = QStringLiteral("GASOLINA");
    peri.xClaRisco = QStringLiteral("3");
    peri.grEmb = QStringLiteral("II");
    peri.qTotProd = QStringLiteral("1000 L");
    peri.qVolTipo = QStringLiteral("5 tambores");
    // The document count matches the single CT-e added above.
    MDFe.tot.qCTe = 1;

    TsegCollectionItem &seg = MDFe.seg.Add();
    seg.respSeg = TResponsavelSeguroMDFe::rspEmitente;
    seg.xSeg = QStringLiteral("Akad Seguros S.A.");
    seg.CNPJ = QStringLiteral("86933033000100");
    seg.nApol = QStringLiteral("27982023010654002030");
    seg.aver.Add().nAver = QStringLiteral("0554103532");

    MDFe.lacres.Add().nLacre = QStringLiteral("5450");
    MDFe.autXML.Add().CNPJCPF = QStringLiteral("04088208000165");
    MDFe.infAdic.infCpl = QStringLiteral("PAESE - CARRARO, AMMA, STELBEN");
    MDFe.infRespTec.CNPJ = QStringLiteral("04088208000165");
    MDFe.infRespTec.xContato = QStringLiteral("Suporte Fiscal");
    MDFe.infRespTec.email = QStringLiteral("fiscal@exemplo.com.br");
    MDFe.infRespTec.fone = QStringLiteral("5421059000");
}

namespace {

void AdicionarNFe(TMDFe &MDFe)
{
    // Adds one NF-e to the first unloading municipality and sets the matching total; the header
    // must already have added that municipality.
    MDFe.infDoc.infMunDescarga[0].infNFe.Add().chNFe = ChaveValida(55, 47612);
    MDFe.tot.qNFe = 1;
}

} // namespace

void PreencherManifestoAereo(TMDFe &MDFe)
{
    PreencherCabecalho(MDFe, TModalidadeMDFe::modAereo);
    MDFe.aereo.nac = 1234;
    MDFe.aereo.matr = 123456;
    MDFe.aereo.nVoo = QStringLiteral("AB1234");
    MDFe.aereo.cAerEmb = QStringLiteral("SBPA");
    MDFe.aereo.cAerDes = QStringLiteral("SBGR");
    // A default QTime leaves the flight date at midnight.
    MDFe.aereo.dVoo = QDateTime(QDate(2024, 1, 31), QTime());
    TinfCTeCollectionItem &cte = MDFe.infDoc.infMunDescarga[0].infCTe.Add();
    cte.chCTe = ChaveValida(57, 154424);
    // A partial delivery of 4.5 out of 10.
    cte.infEntregaParcial.qtdTotal = 10;
    cte.infEntregaParcial.qtdParcial = 4.5;
    MDFe.tot.qCTe = 1;
}

void PreencherManifestoAquaviario(TMDFe &MDFe)
{
    // The third argument overrides the header's default issuer type.
    PreencherCabecalho(MDFe, TModalidadeMDFe::modAquaviario, TTipoEmitenteMDFe::emiCargaPropria);
    Taquav &aquav = MDFe.aquav;
    aquav.CNPJAgeNav = QStringLiteral("04088208000165");
    aquav.irin = QStringLiteral("PPXY");
    aquav.tpEmb = QStringLiteral("01");
    aquav.cEmbar = QStringLiteral("EMB01");
    aquav.xEmbar = QStringLiteral("Navio Esperanca");
    aquav.nViag = QStringLiteral("123");
    aquav.cPrtEmb = QStringLiteral("BRRIG");
    aquav.cPrtDest = QStringLiteral("BRSSZ");
    aquav.prtTrans = QStringLiteral("Porto de Itajai");
    aquav.tpNav = TfscTipoNavegacao::tnCabotagem;
    TinfTermCarregCollectionItem &carreg = aquav.infTermCarreg.Add();
    carreg.cTermCarreg = QStringLiteral("T001");
    carreg.xTermCarreg = QStringLiteral("Terminal Rio Grande");
    TinfTermDescarregCollectionItem &descarreg = aquav.infTermDescarreg.Add();
    descarreg.cTermDescarreg = QStringLiteral("T002");
    descarreg.xTermDescarreg = QStringLiteral("Terminal Santos");
    TinfEmbCombCollectionItem &comboio = aquav.infEmbComb.Add();
    comboio.cEmbComb = QStringLiteral("BAL01");
    comboio.xBalsa = QStringLiteral("Balsa 1");
    TinfUnidCargaVaziaCollectionItem &cargaVazia = aquav.infUnidCargaVazia.Add();
    cargaVazia.idUnidCargaVazia = QStringLiteral("CONT1234567");
    cargaVazia.tpUnidCargaVazia = TfscTipoUnidadeCarga::ucContainer;
    TinfUnidTranspVaziaCollectionItem &transpVazia = aquav.infUnidTranspVazia.Add();
    transpVazia.idUnidTranspVazia = QStringLiteral("BALSA01");
    transpVazia.tpUnidTranspVazia = TfscTipoUnidadeTransporte::utRodoviarioReboque;
    // Besides the NF-e, a transported manifest is linked, with the manifest count set to match.
    AdicionarNFe(MDFe);
    TinfMDFeTranspCollectionItem &transportado = MDFe.infDoc.infMunDescarga[0].infMDFeTransp.Add();
    transportado.chMDFe = ChaveValida(58, 77);
    transportado.indReentrega = QStringLiteral("1");
    MDFe.tot.qMDFe = 1;
}

void PreencherManifestoFerroviario(TMDFe &MDFe)
{
    PreencherCabecalho(MDFe, TModalidadeMDFe::modFerroviario, TTipoEmitenteMDFe::emiCargaPropria);
    Tferrov &ferrov = MDFe.ferrov;
    ferrov.xPref = QStringLiteral("A123");
    ferrov.dhTrem = QDateTime(QDate(2024, 1, 30), QTime(18, 0));
    ferrov.xOri = QStringLiteral("POA");
    ferrov.xDest = QStringLiteral("SPO");
    // The wagon count matches the single wagon added below.
    ferrov.qVag = 1;
    TvagCollectionItem &vagao = ferrov.vag.Add();
    vagao.pesoBC = 80.5;
    vagao.pesoR = 79.25;
    vagao.tpVag = QStringLiteral("HFE");
    vagao.serie = QStringLiteral("ABC");
    vagao.nVag = 1234567;
    vagao.nSeq = 1;
    vagao.TU = 60;
    AdicionarNFe(MDFe);
}

TInfEvento &PreencherEvento(TEventoMDFe &Evento, TfscTpEvento Tipo)
{
    Evento.Versao = QStringLiteral("3.00");
    TInfEvento &e = Evento.Evento.Add().InfEvento;
    e.tpAmb = TfscTipoAmbiente::taHomologacao;
    // The CNPJ is given with punctuation.
    e.CNPJ = QStringLiteral("86.933.033/0001-00");
    // The same access key the writer derives from the sample header.
    e.chMDFe = QStringLiteral("43240186933033000100580010000045181240181540");
    e.dhEvento = QDateTime(QDate(2024, 2, 1), QTime(10, 0));
    e.tpEvento = Tipo;
    e.nSeqEvento = 1;
    TDetEvento &d = e.detEvento;
    d.nProt = QStringLiteral("943240000123456");
    // Only the detail fields of the chosen type are filled; any other type keeps only the protocol
    // number.
    switch (Tipo) {
    case TfscTpEvento::teCancelamento:
        d.xJust = QStringLiteral("Erro na digitação do manifesto");
        break;
    case TfscTpEvento::teEncerramento:
        d.dtEnc = QDateTime(QDate(2024, 2, 1), QTime());
        d.cUF = 35;
        d.cMun = 3518800;
        break;
    case TfscTpEvento::teInclusaoCondutor:
        d.xNome = QStringLiteral("FLORI LORANDI");
        d.CPF = QStringLiteral("27476766091");
        break;
    case TfscTpEvento::teInclusaoDFe:
        d.cMunCarrega = 4302105;
        d.xMunCarrega = QStringLiteral("Bento Gonçalves");
        // Two documents, unloading in two different municipalities, with keys from numbers 1 and
        // 2.
        for (int i = 1; i <= 2; ++i) {
            TInfDocEventoCollectionItem &doc = d.infDoc.Add();
            doc.cMunDescarga = i == 1 ? 3518800 : 3550308;
            doc.xMunDescarga = i == 1 ? QStringLiteral("Guarulhos") : QStringLiteral("São Paulo");
            doc.chNFe = ChaveValida(55, i);
        }
        break;
    default:
        break;
    }
    return e;
}

FusoHorarioPorEstado::FusoHorarioPorEstado()
{
    // A copy of the global configuration is saved before detection is switched to the issuer
    // state.
    m_anterior.Assign(TimeZoneConfGlobal());
    TimeZoneConfGlobal().setModoDeteccao(TTimeZoneModoDeteccao::tzUF);
}

FusoHorarioPorEstado::~FusoHorarioPorEstado()
{
    // Restores the saved copy, so the change lasts only as long as this object.
    TimeZoneConfGlobal().Assign(m_anterior);
}
