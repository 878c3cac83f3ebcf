/*
 * Checks a manifest's data for the first problem a user must fix, then fills an MDFe document from
 * that data and the issuer. InconsistenciaManifesto returns a Portuguese message, or an empty
 * string when nothing is wrong. PreencherManifesto expects data that has passed that check, since
 * it takes the unloading state from the first sale. It then groups the sales' NF-e keys by the
 * client's municipality and sums their value and gross weight into the totals.
 */
#include "data/fiscal/MontagemManifesto.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/mdfe/uMDFe.h"

#include <QDateTime>

namespace {

// The seven digits of a valid IBGE municipality code.
bool CodigoMunicipioValido(const QString &Codigo)
{
    return Codigo.size() == 7 && EhNumerico(Codigo) && ValidarCodigoMunicipio(Codigo.toInt());
}

// "A", "F" and "M" map to air, rail and waterway, and any other value, including empty, means
// road.
mdfe::TModalidadeMDFe ModalDoTransporte(const QString &Transporte)
{
    if (Transporte == QLatin1String("A"))
        return mdfe::TModalidadeMDFe::modAereo;
    if (Transporte == QLatin1String("F"))
        return mdfe::TModalidadeMDFe::modFerroviario;
    if (Transporte == QLatin1String("M"))
        return mdfe::TModalidadeMDFe::modAquaviario;
    return mdfe::TModalidadeMDFe::modRodoviario;
}

} // namespace

// Stops at the first failure in a fixed order: manifest number, vehicle, driver, at least one
// sale, and then each sale in turn. Each sale is compared with the first one, by state always and
// by series only when MultiEmpresa is true.
QString InconsistenciaManifesto(const TDadosManifesto &Dados, bool MultiEmpresa)
{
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
        const QString chave = SomenteNumeros(v.ChaveNFe);
        // The key is checked as digits only, so punctuation in the stored key is ignored. Its
        // model must be "55".
        if (!ValidarChaveAcesso(chave) || ExtrairModeloChave(chave) != QLatin1String("55"))
            return QStringLiteral("A venda %1 não tem a chave de acesso de uma NF-e.").arg(v.Codigo);
        if (!CodigoMunicipioValido(v.CodigoCidade))
            return QStringLiteral("O cliente da venda %1 não tem o código IBGE do município.").arg(v.Codigo);
        const TVendaManifesto &primeira = Dados.Vendas.first();
        if (v.UF != primeira.UF)
            return QStringLiteral("As vendas %1 (%2) e %3 (%4) vão para estados diferentes: o manifesto tem um único "
                                  "estado de descarregamento.")
                .arg(primeira.Codigo, primeira.UF, v.Codigo, v.UF);
        if (MultiEmpresa && v.IdSerie != primeira.IdSerie)
            return QStringLiteral("As vendas %1 e %2 são de séries (emitentes) diferentes.").arg(primeira.Codigo, v.Codigo);
    }
    return QString();
}

QString PreencherManifesto(const TDadosManifesto &Dados, const TEmitenteFiscal &Emitente,
                           const QString &VersaoPrograma, mdfe::TMDFe &MDFe)
{
    // Returns a message and leaves MDFe untouched when the issuer's municipality code is invalid;
    // on success it returns an empty string.
    if (!CodigoMunicipioValido(Emitente.CodigoCidade))
        return QStringLiteral("O código IBGE do município do emitente não está informado.");
    const int codigoCidade = Emitente.CodigoCidade.toInt();

    mdfe::TIde &ide = MDFe.ide;
    // The state code is the first two digits of the municipality code, so 1234567 gives 12.
    ide.cUF = Emitente.CodigoCidade.left(2).toInt();
    ide.tpEmit = mdfe::TTipoEmitenteMDFe::emiCargaPropria;
    ide.mod = QStringLiteral("58");
    ide.serie = 1;
    ide.cMDF = 1;
    ide.nMDF = Dados.Codigo.toInt();
    ide.modal = ModalDoTransporte(Dados.Transporte);
    ide.dhEmi = QDateTime::currentDateTime();
    ide.tpEmis = TfscTipoEmissao::teNormal;
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = VersaoPrograma;
    ide.UFIni = Emitente.UFServico;
    // Dados.Vendas.first() needs at least one sale. InconsistenciaManifesto ensures that every
    // sale shares this state.
    ide.UFFim = Dados.Vendas.first().UF;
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
    // Only the digits of the CEP are kept, so "12345-678" becomes 12345678.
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
    tracao.tpRod = TfscTipoRodado::trTruck;
    tracao.tpCar = TfscTipoCarroceria::tcFechada;
    tracao.UF = Dados.UFVeiculo;
    tracao.condutor.Clear();
    tracao.condutor.Add().xNome = Dados.Motorista;

    // The NF-e of the sales, by their clients' municipalities.
    MDFe.infDoc.infMunDescarga.Clear();
    Currency valor;
    double peso = 0;
    // Sales to the same municipality share one unloading entry. Three sales, two of them to one
    // city, give two entries holding two keys and one key, while qNFe counts all three.
    for (const TVendaManifesto &venda : Dados.Vendas) {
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
        municipio->infNFe.Add().chNFe = SomenteNumeros(venda.ChaveNFe);
        valor += venda.Total;
        peso += venda.PesoBruto;
    }
    MDFe.tot.qNFe = int(Dados.Vendas.size());
    MDFe.tot.vCarga = valor.toDouble();
    MDFe.tot.cUnid = TfscUnidadeMedida::uKG;
    MDFe.tot.qCarga = peso;
    return QString();
}
