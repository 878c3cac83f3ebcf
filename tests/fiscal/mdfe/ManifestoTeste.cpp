#include "ManifestoTeste.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/mdfe/uMDFe.h"

using namespace mdfe;

QString ChaveValida(int Modelo, int Numero, int Serie, const QString &CNPJ)
{
    return GerarChaveAcesso(43, QDate(2024, 1, 15), CNPJ, Serie, Numero, 1, 12345670 + Numero % 7, Modelo);
}

QDateTime DataHoraEmissao()
{
    return QDateTime(QDate(2024, 1, 30), QTime(14, 43, 33));
}

void PreencherCabecalho(TMDFe &MDFe, TModalidadeMDFe Modal, TTipoEmitenteMDFe TipoEmitente)
{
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
    TinfMunCarregaCollectionItem &carrega = ide.infMunCarrega.Add();
    carrega.cMunCarrega = 4302105;
    carrega.xMunCarrega = QStringLiteral("Bento Gonçalves");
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

    TinfMunDescargaCollectionItem &descarga = MDFe.infDoc.infMunDescarga.Add();
    descarga.cMunDescarga = 3518800;
    descarga.xMunDescarga = QStringLiteral("Guarulhos");

    MDFe.tot.vCarga = 326558.41;
    MDFe.tot.cUnid = TfscUnidadeMedida::uKG;
    MDFe.tot.qCarga = 27110.8864;
}

void PreencherManifestoRodoviario(TMDFe &MDFe)
{
    PreencherCabecalho(MDFe, TModalidadeMDFe::modRodoviario);
    MDFe.ide.tpTransp = TTipoTransportadorMDFe::ttrETC;

    Trodo &rodo = MDFe.rodo;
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

    TveicTracao &tracao = rodo.veicTracao;
    tracao.cInt = QStringLiteral("01");
    tracao.placa = QStringLiteral("JAZ7G43");
    tracao.RENAVAM = QStringLiteral("01280189999");
    tracao.tara = 31000;
    tracao.capKG = 31000;
    tracao.capM3 = 100;
    tracao.prop.CNPJCPF = QStringLiteral("04088208000165");
    tracao.prop.RNTRC = QStringLiteral("12345678");
    tracao.prop.xNome = QStringLiteral("Transportes Proprietária Ltda");
    tracao.prop.IE = QStringLiteral("ISENTO");
    tracao.prop.UF = QStringLiteral("RS");
    tracao.prop.tpProp = TfscTipoProprietario::tpOutros;
    TcondutorCollectionItem &condutor = tracao.condutor.Add();
    condutor.xNome = QStringLiteral("FLORI LORANDI");
    condutor.CPF = QStringLiteral("27476766091");
    tracao.tpRod = TfscTipoRodado::trCavaloMecanico;
    tracao.tpCar = TfscTipoCarroceria::tcFechada;
    tracao.UF = QStringLiteral("AC");

    TveicReboqueCollectionItem &reboque = rodo.veicReboque.Add();
    reboque.cInt = QStringLiteral("02");
    reboque.placa = QStringLiteral("IPU5410");
    reboque.tara = 9700;
    reboque.capKG = 31000;
    reboque.tpCar = TfscTipoCarroceria::tcFechada;
    reboque.UF = QStringLiteral("RS");
    rodo.codAgPorto = QStringLiteral("AG123");
    rodo.lacRodo.Add().nLacre = QStringLiteral("5450");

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

FusoHorarioPorEstado::FusoHorarioPorEstado()
{
    m_anterior.Assign(TimeZoneConfGlobal());
    TimeZoneConfGlobal().setModoDeteccao(TTimeZoneModoDeteccao::tzUF);
}

FusoHorarioPorEstado::~FusoHorarioPorEstado()
{
    TimeZoneConfGlobal().Assign(m_anterior);
}
