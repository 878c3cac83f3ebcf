// The rows a manifest is built from: the manifest, its vehicle, driver and
// sales with their clients' municipalities. Every value is a bound
// parameter.

#include "data/fiscal/LeituraManifesto.h"

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {

// Text of a column of the current row, trimmed, so padded values come back without surrounding
// blanks.
QString TextoManifesto(const Query &Consulta, const char *Campo)
{
    return Consulta.FieldByName(QLatin1String(Campo)).AsString().trimmed();
}

// A query of one statement with its id parameter, opened.
void AbrirManifestoPorId(Query &Consulta, const QString &Sql, int Id)
{
    // The statement must declare an :ID parameter; the id is bound as an integer and never put
    // into the SQL text.
    Consulta.SetSQL(Sql);
    Consulta.ParamByName(QStringLiteral("ID")).SetAsInteger(Id);
    Consulta.Open();
}

} // namespace

TDadosManifesto LerDadosManifesto(Connection &Conexao, int IdManifesto)
{
    TDadosManifesto d;
    // The id is stored first, so even a manifest that does not exist comes back carrying it.
    d.IdManifesto = IdManifesto;
    Query manifesto(Conexao);
    AbrirManifestoPorId(manifesto, QStringLiteral("SELECT * FROM OVN_MANIFESTOS WHERE ID_MANIFESTO = :ID"), IdManifesto);
    // For an unknown manifest, everything but the id stays at its default: no vehicle or driver
    // found, no sales.
    if (manifesto.IsEmpty())
        return d;
    d.Codigo = TextoManifesto(manifesto, "CD_MANIFESTO");
    d.Transporte = TextoManifesto(manifesto, "TP_TRANSPORTE");
    d.RNTRC = TextoManifesto(manifesto, "CD_RNTRC");
    d.CIOT = TextoManifesto(manifesto, "CD_CIOT");
    // These fields belong to the manifest query, which stays open until the function returns, so
    // they can be read after the other lookups.
    const Field &idVeiculo = manifesto.FieldByName(QStringLiteral("ID_VEICULO"));
    const Field &idMotorista = manifesto.FieldByName(QStringLiteral("ID_MOTORISTA"));

    // A null vehicle id and an id with no vehicle row both leave VeiculoEncontrado false and the
    // vehicle fields at their defaults.
    if (!idVeiculo.IsNull()) {
        Query veiculo(Conexao);
        AbrirManifestoPorId(veiculo, QStringLiteral("SELECT * FROM OVN_VEICULOS WHERE ID_VEICULO = :ID"), idVeiculo.AsInteger());
        d.VeiculoEncontrado = !veiculo.IsEmpty();
        if (d.VeiculoEncontrado) {
            d.Placa = TextoManifesto(veiculo, "CD_PLACA");
            d.Renavam = TextoManifesto(veiculo, "CD_RENAVAM");
            d.Tara = veiculo.FieldByName(QStringLiteral("NI_TARA")).AsInteger();
            d.CapacidadeKg = veiculo.FieldByName(QStringLiteral("NI_CAPACIDADE_KG")).AsInteger();
            d.CapacidadeM3 = veiculo.FieldByName(QStringLiteral("NI_CAPACIDAD_M3")).AsInteger();
            d.UFVeiculo = TextoManifesto(veiculo, "TX_UF");
        }
    }
    if (!idMotorista.IsNull()) {
        Query motorista(Conexao);
        // Only the driver's name is read.
        AbrirManifestoPorId(motorista, QStringLiteral("SELECT TX_NOME FROM OVN_MOTORISTAS WHERE ID_MOTORISTA = :ID"),
                   idMotorista.AsInteger());
        d.MotoristaEncontrado = !motorista.IsEmpty();
        if (d.MotoristaEncontrado)
            d.Motorista = TextoManifesto(motorista, "TX_NOME");
    }

    Query vendas(Conexao);
    // The LEFT JOINs keep every manifest line, even one whose sale or client row is missing.
    // Ordering by MV.ID_ITEM returns the sales in the order they were added.
    AbrirManifestoPorId(vendas,
               QStringLiteral("SELECT MV.ID_VENDA AS ID_ITEM_VENDA, V.ID_VENDA, V.CD_VENDA, V.ID_SERIE, V.CD_NFE_CHAVE, "
                              "V.VL_TOTAL, V.NR_PESO_BRUTO, C.CD_CIDADE, C.TX_CIDADE, C.TX_ESTADO "
                              "FROM OVN_MANIFESTOS_VENDAS MV "
                              "LEFT JOIN OVN_VENDAS V ON V.ID_VENDA = MV.ID_VENDA "
                              "LEFT JOIN QSV_CLIENTES C ON C.ID_CLIENTE = V.ID_CLIENTE "
                              "WHERE MV.ID_MANIFESTO = :ID ORDER BY MV.ID_ITEM"),
               IdManifesto);
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        TVendaManifesto v;
        // The id comes from the manifest line itself, so it is set even when the sale row is
        // missing. That case shows as a null V.ID_VENDA, which makes Encontrada false.
        v.IdVenda = vendas.FieldByName(QStringLiteral("ID_ITEM_VENDA")).AsInteger();
        v.Encontrada = !vendas.FieldByName(QStringLiteral("ID_VENDA")).IsNull();
        v.Codigo = TextoManifesto(vendas, "CD_VENDA");
        v.IdSerie = vendas.FieldByName(QStringLiteral("ID_SERIE")).AsInteger();
        v.ChaveNFe = TextoManifesto(vendas, "CD_NFE_CHAVE");
        v.Total = vendas.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency();
        v.PesoBruto = vendas.FieldByName(QStringLiteral("NR_PESO_BRUTO")).AsFloat();
        v.CodigoCidade = TextoManifesto(vendas, "CD_CIDADE");
        v.Cidade = TextoManifesto(vendas, "TX_CIDADE");
        // Only the state is upper-cased, so a stored "sp" becomes "SP"; the other texts are just
        // trimmed.
        v.UF = TextoManifesto(vendas, "TX_ESTADO").toUpper();
        d.Vendas.append(v);
    }
    return d;
}

// Only sets the statement; the caller opens it. Make "A" and model "B" show as "A B".
void PrepararVeiculosManifesto(Query &Consulta)
{
    Consulta.SetSQL(QStringLiteral("SELECT ID_VEICULO, TX_MARCA || ' ' || TX_MODELO AS TX_VEICULO FROM OVN_VEICULOS "
                                   "ORDER BY TX_MARCA, TX_MODELO"));
}
