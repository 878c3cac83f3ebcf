/*
 * Gathers an MDF-e from the database and fills the fiscal model with it. EmitenteDaEmpresa or
 * EmitenteDaSerie gives the issuer, and LerDadosManifesto reads the manifest with its vehicle,
 * driver and sales. InconsistenciaManifesto returns the first problem found as a message, or an
 * empty text when there is none. PreencherManifesto writes ide, emit, rodo, infDoc and tot, and
 * relies on those checks having passed: for example, it takes the unloading state from the first
 * sale and the number from a numeric Codigo.
 */
#include "fiscal/invoicing/MontagemManifesto.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/mdfe/uMDFe.h"

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace {

QString Texto(const Query &Consulta, const char *Campo)
{
    // Every text column is trimmed, so values padded with spaces compare as typed.
    return Consulta.FieldByName(QLatin1String(Campo)).AsString().trimmed();
}

// A query of one statement with its id parameter, opened.
void AbrirPorId(Query &Consulta, const QString &Sql, int Id)
{
    Consulta.SetSQL(Sql);
    // Each statement passed in must name its parameter :ID.
    Consulta.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
    Consulta.Open();
}

// The seven digits of a valid IBGE municipality code.
bool CodigoMunicipioValido(const QString &Codigo)
{
    // The length and digit tests come first, so toInt is reached only for seven digits;
    // ValidarCodigoMunicipio then checks the number itself.
    return Codigo.size() == 7 && EhNumerico(Codigo) && ValidarCodigoMunicipio(Codigo.toInt());
}

mdfe::TModalidadeMDFe ModalDoTransporte(const QString &Transporte)
{
    if (Transporte == QLatin1String("A"))
        return mdfe::TModalidadeMDFe::modAereo;
    if (Transporte == QLatin1String("F"))
        return mdfe::TModalidadeMDFe::modFerroviario;
    if (Transporte == QLatin1String("M"))
        return mdfe::TModalidadeMDFe::modAquaviario;
    // Any code other than A, F or M, including an empty one, means road transport.
    return mdfe::TModalidadeMDFe::modRodoviario;
}

} // namespace

bool MultiEmpresa(Connection &Conexao)
{
    Query consulta(Conexao);
    consulta.SetSQL(QStringLiteral("SELECT TP_MULTI_EMPRESA FROM OVN_CONFIGURACAO"));
    consulta.Open();
    // An empty configuration table counts as a single company. Only the exact text "S", after
    // trimming, turns multi-company on.
    return !consulta.IsEmpty() && Texto(consulta, "TP_MULTI_EMPRESA") == QLatin1String("S");
}

namespace {

// The issuer's columns of a row: each member and the column that holds it.
struct ColunaEmitente {
    // A pointer to member lets one list of pairs copy any subset of the issuer's fields.
    QString TEmitenteManifesto::*membro;
    const char *coluna;
};

void LerEmitente(const Query &Linha, std::initializer_list<ColunaEmitente> Colunas, TEmitenteManifesto &Emitente)
{
    // Only the listed members are written; all others keep what they held.
    for (const ColunaEmitente &c : Colunas)
        Emitente.*c.membro = Texto(Linha, c.coluna);
}

using E = TEmitenteManifesto;

} // namespace

TEmitenteManifesto EmitenteDaEmpresa(Connection &Conexao)
{
    TEmitenteManifesto e;
    Query configuracao(Conexao);
    configuracao.SetSQL(QStringLiteral("SELECT TX_NFE_CERTIFICADO, TX_NFE_ESTADO, TP_NFE_AMBIENTE FROM OVN_CONFIGURACAO"));
    configuracao.Open();
    // The certificate, state and environment come from the configuration, and the address data
    // from SIS_EMPRESA. Each read is skipped when its query returns no rows.
    if (!configuracao.IsEmpty())
        LerEmitente(configuracao,
                    {{&E::Certificado, "TX_NFE_CERTIFICADO"}, {&E::UFServico, "TX_NFE_ESTADO"},
                     {&E::Ambiente, "TP_NFE_AMBIENTE"}},
                    e);
    Query empresa(Conexao);
    empresa.SetSQL(QStringLiteral("SELECT * FROM SIS_EMPRESA"));
    empresa.Open();
    if (!empresa.IsEmpty())
        LerEmitente(empresa,
                    {{&E::CNPJ, "TX_CNPJ"}, {&E::IE, "TX_IE"}, {&E::Nome, "TX_NOME"}, {&E::Fantasia, "TX_FANTASIA"},
                     {&E::Telefone, "TX_TELEFONE"}, {&E::CEP, "TX_CEP"}, {&E::Endereco, "TX_ENDERECO"},
                     {&E::Complemento, "TX_COMPLEMENTO"}, {&E::Bairro, "TX_BAIRRO"}, {&E::CodigoCidade, "CD_CIDADE"},
                     {&E::Cidade, "TX_CIDADE"}, {&E::UF, "TX_ESTADO"}, {&E::Numero, "NR_NUMERO"}, {&E::Email, "TX_EMAIL"}},
                    e);
    return e;
}

TEmitenteManifesto EmitenteDaSerie(Connection &Conexao, int IdSerie)
{
    TEmitenteManifesto e;
    // The e-mail always comes from the company, since none of the series columns read below
    // supplies it. Both of EmitenteDaEmpresa's queries run just for this value.
    e.Email = EmitenteDaEmpresa(Conexao).Email;
    Query serie(Conexao);
    AbrirPorId(serie, QStringLiteral("SELECT * FROM OVN_SERIES WHERE ID_SERIE = :ID"), IdSerie);
    // An unknown series gives an issuer that holds only the company's e-mail.
    if (serie.IsEmpty())
        return e;
    // The series' state is both the endpoints' and the address's.
    LerEmitente(serie,
                {{&E::Certificado, "TX_NFE_CERTIFICADO"}, {&E::UFServico, "TX_ESTADO"}, {&E::UF, "TX_ESTADO"},
                 {&E::Ambiente, "TP_NFE_AMBIENTE"}, {&E::CNPJ, "TX_CNPJ"}, {&E::IE, "TX_IE"}, {&E::Nome, "TX_DESCRICAO"},
                 {&E::Fantasia, "TX_FANTASIA"}, {&E::Telefone, "TX_TELEFONE"}, {&E::CEP, "TX_CEP"},
                 {&E::Endereco, "TX_ENDERECO"}, {&E::Complemento, "TX_COMPLEMENTO"}, {&E::Bairro, "TX_BAIRRO"},
                 {&E::CodigoCidade, "CD_CIDADE"}, {&E::Cidade, "TX_CIDADE"}, {&E::Numero, "NR_NUMERO"}},
                e);
    return e;
}

TDadosManifesto LerDadosManifesto(Connection &Conexao, int IdManifesto)
{
    TDadosManifesto d;
    d.IdManifesto = IdManifesto;
    Query manifesto(Conexao);
    AbrirPorId(manifesto, QStringLiteral("SELECT * FROM OVN_MANIFESTOS WHERE ID_MANIFESTO = :ID"), IdManifesto);
    // An unknown manifest returns with only IdManifesto set here: no vehicle or driver lookup and
    // no sales.
    if (manifesto.IsEmpty())
        return d;
    d.Codigo = Texto(manifesto, "CD_MANIFESTO");
    d.Transporte = Texto(manifesto, "TP_TRANSPORTE");
    d.RNTRC = Texto(manifesto, "CD_RNTRC");
    d.CIOT = Texto(manifesto, "CD_CIOT");
    // These are references into the manifest query's current row, used below while that query is
    // still open.
    const Field &idVeiculo = manifesto.FieldByName(QStringLiteral("ID_VEICULO"));
    const Field &idMotorista = manifesto.FieldByName(QStringLiteral("ID_MOTORISTA"));

    // With a null id no lookup runs, and VeiculoEncontrado is not set here.
    if (!idVeiculo.IsNull()) {
        Query veiculo(Conexao);
        AbrirPorId(veiculo, QStringLiteral("SELECT * FROM OVN_VEICULOS WHERE ID_VEICULO = :ID"), idVeiculo.AsInteger());
        d.VeiculoEncontrado = !veiculo.IsEmpty();
        if (d.VeiculoEncontrado) {
            d.Placa = Texto(veiculo, "CD_PLACA");
            d.Renavam = Texto(veiculo, "CD_RENAVAM");
            d.Tara = veiculo.FieldByName(QStringLiteral("NI_TARA")).AsInteger();
            d.CapacidadeKg = veiculo.FieldByName(QStringLiteral("NI_CAPACIDADE_KG")).AsInteger();
            d.CapacidadeM3 = veiculo.FieldByName(QStringLiteral("NI_CAPACIDAD_M3")).AsInteger();
            d.UFVeiculo = Texto(veiculo, "TX_UF");
        }
    }
    if (!idMotorista.IsNull()) {
        Query motorista(Conexao);
        AbrirPorId(motorista, QStringLiteral("SELECT TX_NOME FROM OVN_MOTORISTAS WHERE ID_MOTORISTA = :ID"),
                   idMotorista.AsInteger());
        d.MotoristaEncontrado = !motorista.IsEmpty();
        if (d.MotoristaEncontrado)
            d.Motorista = Texto(motorista, "TX_NOME");
    }

    // The LEFT JOINs keep a manifest line whose sale no longer exists. The sale's ID_VENDA is then
    // null, which makes Encontrada false, while ID_ITEM_VENDA from the link row still identifies
    // the line in the message.
    Query vendas(Conexao);
    AbrirPorId(vendas,
               QStringLiteral("SELECT MV.ID_VENDA AS ID_ITEM_VENDA, V.ID_VENDA, V.CD_VENDA, V.ID_SERIE, V.CD_NFE_CHAVE, "
                              "V.VL_TOTAL, V.NR_PESO_BRUTO, C.CD_CIDADE, C.TX_CIDADE, C.TX_ESTADO "
                              "FROM OVN_MANIFESTOS_VENDAS MV "
                              "LEFT JOIN OVN_VENDAS V ON V.ID_VENDA = MV.ID_VENDA "
                              "LEFT JOIN QSV_CLIENTES C ON C.ID_CLIENTE = V.ID_CLIENTE "
                              "WHERE MV.ID_MANIFESTO = :ID ORDER BY MV.ID_ITEM"),
               IdManifesto);
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        TVendaManifesto v;
        v.IdVenda = vendas.FieldByName(QStringLiteral("ID_ITEM_VENDA")).AsInteger();
        v.Encontrada = !vendas.FieldByName(QStringLiteral("ID_VENDA")).IsNull();
        v.Codigo = Texto(vendas, "CD_VENDA");
        v.IdSerie = vendas.FieldByName(QStringLiteral("ID_SERIE")).AsInteger();
        // Only the key's digits are kept, so a key stored with spaces or dots can still validate.
        v.ChaveNFe = SomenteNumeros(Texto(vendas, "CD_NFE_CHAVE"));
        v.Total = vendas.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency();
        v.PesoBruto = vendas.FieldByName(QStringLiteral("NR_PESO_BRUTO")).AsFloat();
        v.CodigoCidade = Texto(vendas, "CD_CIDADE");
        v.Cidade = Texto(vendas, "TX_CIDADE");
        // The state is uppercased so "sp" and "SP" count as the same unloading state.
        v.UF = Texto(vendas, "TX_ESTADO").toUpper();
        d.Vendas.append(v);
    }
    return d;
}

QString InconsistenciaManifesto(const TDadosManifesto &Dados, bool MultiEmpresa)
{
    // The checks stop at the first failure, so the message names one problem at a time.
    if (!EhNumerico(Dados.Codigo))
        return QStringLiteral("O número do manifesto (%1) não é numérico.").arg(Dados.Codigo);
    if (!Dados.VeiculoEncontrado)
        return QStringLiteral("Informe o veículo do manifesto.");
    if (!Dados.MotoristaEncontrado)
        return QStringLiteral("Informe o motorista do manifesto.");
    if (Dados.Vendas.isEmpty())
        return QStringLiteral("O manifesto não tem vendas: inclua as vendas que ele transporta.");
    for (const TVendaManifesto &v : Dados.Vendas) {
        if (!v.Encontrada)
            return QStringLiteral("A venda de id %1 do manifesto não existe.").arg(v.IdVenda);
        // The model is read from the key itself, and only model 55 keys are accepted.
        if (!ValidarChaveAcesso(v.ChaveNFe) || ExtrairModeloChave(v.ChaveNFe) != QLatin1String("55"))
            return QStringLiteral("A venda %1 não tem a chave de acesso de uma NF-e.").arg(v.Codigo);
        if (!CodigoMunicipioValido(v.CodigoCidade))
            return QStringLiteral("O cliente da venda %1 não tem o código IBGE do município.").arg(v.Codigo);
        // Every sale is compared with the first, which passes these comparisons against itself.
        const TVendaManifesto &primeira = Dados.Vendas.first();
        if (v.UF != primeira.UF)
            return QStringLiteral("As vendas %1 (%2) e %3 (%4) vão para estados diferentes: o manifesto tem um único "
                                  "estado de descarregamento.")
                .arg(primeira.Codigo, primeira.UF, v.Codigo, v.UF);
        // The series is compared only in multi-company mode, where each series carries its own
        // issuer.
        if (MultiEmpresa && v.IdSerie != primeira.IdSerie)
            return QStringLiteral("As vendas %1 e %2 são de séries (emitentes) diferentes.").arg(primeira.Codigo, v.Codigo);
    }
    return QString();
}

QString PreencherManifesto(const TDadosManifesto &Dados, const TEmitenteManifesto &Emitente,
                           const QString &VersaoPrograma, mdfe::TMDFe &MDFe)
{
    if (!CodigoMunicipioValido(Emitente.CodigoCidade))
        return QStringLiteral("O código IBGE do município do emitente não está informado.");
    // The issuer's city code feeds both the loading municipality and the issuer's address.
    const int codigoCidade = Emitente.CodigoCidade.toInt();

    mdfe::TIde &ide = MDFe.ide;
    // The first two digits of an IBGE municipality code are the state code; for example, 3550308
    // gives cUF 35.
    ide.cUF = Emitente.CodigoCidade.left(2).toInt();
    ide.tpEmit = mdfe::TTipoEmitenteMDFe::emiCargaPropria;
    ide.mod = QStringLiteral("58");
    // The series and cMDF are fixed at 1. The number comes from Codigo, which the check required
    // to be numeric.
    ide.serie = 1;
    ide.cMDF = 1;
    ide.nMDF = Dados.Codigo.toInt();
    ide.modal = ModalDoTransporte(Dados.Transporte);
    ide.dhEmi = QDateTime::currentDateTime();
    ide.tpEmis = TfscTipoEmissao::teNormal;
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = VersaoPrograma;
    // The loading state is the endpoints' state, and the unloading state is the first sale's,
    // which the check made common to all sales.
    ide.UFIni = Emitente.UFServico;
    ide.UFFim = Dados.Vendas.first().UF;
    // The list is cleared first so that filling the same TMDFe twice does not add a second loading
    // municipality.
    ide.infMunCarrega.Clear();
    mdfe::TinfMunCarregaCollectionItem &carrega = ide.infMunCarrega.Add();
    carrega.cMunCarrega = codigoCidade;
    carrega.xMunCarrega = Emitente.Cidade;

    mdfe::Temit &emit = MDFe.emit;
    emit.CNPJCPF = Emitente.CNPJ;
    emit.IE = Emitente.IE;
    emit.xNome = Emitente.Nome;
    emit.xFant = Emitente.Fantasia;
    emit.enderEmit.xLgr = Emitente.Endereco;
    emit.enderEmit.nro = Emitente.Numero;
    emit.enderEmit.xCpl = Emitente.Complemento;
    emit.enderEmit.xBairro = Emitente.Bairro;
    emit.enderEmit.cMun = codigoCidade;
    emit.enderEmit.xMun = Emitente.Cidade;
    // The CEP keeps only its digits; for example, "01310-100" becomes 1310100.
    emit.enderEmit.CEP = SomenteNumeros(Emitente.CEP).toInt();
    emit.enderEmit.UF = Emitente.UF;
    emit.enderEmit.fone = Emitente.Telefone;
    emit.enderEmit.email = Emitente.Email;

    mdfe::Trodo &rodo = MDFe.rodo;
    rodo.RNTRC = Dados.RNTRC;
    rodo.CIOT = Dados.CIOT;
    mdfe::TveicTracao &tracao = rodo.veicTracao;
    tracao.cInt = QStringLiteral("001");
    tracao.placa = Dados.Placa;
    tracao.RENAVAM = Dados.Renavam;
    tracao.tara = Dados.Tara;
    tracao.capKG = Dados.CapacidadeKg;
    tracao.capM3 = Dados.CapacidadeM3;
    // The wheel and body types are fixed: truck, closed body.
    tracao.tpRod = TfscTipoRodado::trTruck;
    tracao.tpCar = TfscTipoCarroceria::tcFechada;
    tracao.UF = Dados.UFVeiculo;
    tracao.condutor.Clear();
    // The list ends with exactly one driver, the manifest's.
    tracao.condutor.Add().xNome = Dados.Motorista;

    // The NF-e of the sales, by their clients' municipalities.
    MDFe.infDoc.infMunDescarga.Clear();
    Currency valor;
    double peso = 0;
    for (const TVendaManifesto &venda : Dados.Vendas) {
        // A linear search over the municipalities added so far. Sales to the same city share one
        // entry, which is named after the first of those sales.
        mdfe::TinfMunDescargaCollectionItem *municipio = nullptr;
        for (mdfe::TinfMunDescargaCollectionItem &m : MDFe.infDoc.infMunDescarga) {
            if (m.cMunDescarga == venda.CodigoCidade.toInt())
                municipio = &m;
        }
        if (!municipio) {
            municipio = &MDFe.infDoc.infMunDescarga.Add();
            municipio->cMunDescarga = venda.CodigoCidade.toInt();
            municipio->xMunDescarga = venda.Cidade;
        }
        municipio->infNFe.Add().chNFe = venda.ChaveNFe;
        // The value is summed as Currency and converted to double only for vCarga; the weight is
        // summed as a double.
        valor += venda.Total;
        peso += venda.PesoBruto;
    }
    // qNFe counts the sales, and each sale added one key above, so the count matches the keys
    // written.
    MDFe.tot.qNFe = int(Dados.Vendas.size());
    MDFe.tot.vCarga = valor.toDouble();
    MDFe.tot.cUnid = TfscUnidadeMedida::uKG;
    MDFe.tot.qCarga = peso;
    return QString();
}
