// The registration datasets of the commercial module: settings, stock
// places, product classes and types, products with their details, sellers,
// carriers, fiscal codes and rates, series, points of sale and the small
// code tables, with their ids, defaults, stamps and lookups.

#include "data/comercial/udtmOvani.h"

#include "core/RegrasDataset.h"
#include "core/SenhaEmail.h"
#include "core/udtmSistema.h"
#include "data/comercial/AliquotasIcms.h"
#include "data/comercial/OvaniDatasets.h"
#include "platform/base/Exception.h"
#include "platform/base/NumberFormatting.h"

using namespace OvaniDatasets;

namespace OvaniCadastros {
namespace {

// A registration read whole in one order, with its id from the table's
// counter and its stamps; `situacao` gives new rows TP_SITUACAO 'A'.
RegrasDataset cadastro(Query &dataset, const QString &nome, const QString &tabela, const QString &chave,
                       const QString &ordem, bool situacao)
{
    // With an empty `ordem` (as for the configuration and the sizes) no ORDER BY is added, so the
    // rows come in whatever order the server returns.
    QString sql = QStringLiteral("SELECT * FROM ") + tabela;
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    // The dataset is declared under `nome` with the finished SQL before any rule is attached,
    // since `RegrasDataset` is built on the declared dataset.
    Declarar(dataset, nome, sql);
    RegrasDataset regras(dataset);
    regras.Id(chave, tabela);
    if (situacao)
        regras.Padrao(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"));
    // Returned by value so each caller can chain further defaults, `MestreAntes` and `Carimbo`
    // onto the same rules in one statement.
    return regras;
}

// A detail of a registration read for the current row of its master.
RegrasDataset detalhe(Query &dataset, const QString &nome, const QString &tabela, const QString &chave, Dataset &mestre,
                      const QString &ligacao, const QString &ordem = QString())
{
    // The link column fills both `%2` slots, so the parameter has the column's own name: for
    // `OVN_GRUPOS` linked by `ID_CLASSE` this gives "SELECT * FROM OVN_GRUPOS WHERE ID_CLASSE =
    // :ID_CLASSE".
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2").arg(tabela, ligacao);
    if (!ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ordem;
    // The same link name goes to `DeclararDetalhe` with the master, matching the parameter written
    // into the SQL above.
    DeclararDetalhe(dataset, nome, sql, mestre, ligacao);
    RegrasDataset regras(dataset);
    // An empty key skips the counter-driven id; `tblProdutosFornecedores` takes this path and is
    // keyed by `SetKeyLinks` instead.
    if (!chave.isEmpty())
        regras.Id(chave, tabela);
    return regras;
}

// "12 - 1,50 x 2,00": the quantity, the width and the length of a format.
QString descricaoFormato(Dataset &formato)
{
    // For quantity 12, width 1.5 and length 2 the three parts join as "12 - 1,50 x 2,00"; the
    // quantity is read with `AsInteger`, the measures with "##.00".
    return QString::number(formato.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsInteger()) + QStringLiteral(" - ")
           + FormatFloat(QStringLiteral("##.00"), formato.FieldByName(QStringLiteral("NR_LARGURA")).AsFloat())
           + QStringLiteral(" x ")
           + FormatFloat(QStringLiteral("##.00"), formato.FieldByName(QStringLiteral("NR_COMPRIMENTO")).AsFloat());
}

} // namespace
} // namespace OvaniCadastros

using namespace OvaniCadastros;

// Declares each registration dataset with its SQL, id counter, defaults and stamps, and binds the
// data sources of the configuration and the series. `tblAcabamentos` refers to `tblProdutos`,
// which `prepararProdutos` declares.
void TdtmOvani::prepararCadastros()
{
    // The configuration is read unordered and gets no TP_SITUACAO default; a new row starts with
    // TP_APLICACAO 'C'.
    cadastro(tblConfiguracao, QStringLiteral("tblConfiguracao"), QStringLiteral("OVN_CONFIGURACAO"),
             QStringLiteral("ID_CONFIGURACAO"), QString(), false)
        .Padrao(QStringLiteral("TP_APLICACAO"), QStringLiteral("C"))
        .Carimbo();
    // Binding `dtsConfiguracao` here lets anything attached to that data source work on the
    // configuration rows.
    dtsConfiguracao.SetDataSet(&tblConfiguracao);

    cadastro(tblEstoques, QStringLiteral("tblEstoques"), QStringLiteral("OVN_ESTOQUES"), QStringLiteral("ID_ESTOQUE"),
             QStringLiteral("TX_DESCRICAO"), false)
        .Carimbo();
    cadastro(tblFabricantes, QStringLiteral("tblFabricantes"), QStringLiteral("OVN_FABRICANTES"),
             QStringLiteral("ID_FABRICANTE"), QStringLiteral("TX_NOME"), true)
        .Carimbo();
    cadastro(tblClasses, QStringLiteral("tblClasses"), QStringLiteral("OVN_CLASSES"), QStringLiteral("ID_CLASSE"),
             QStringLiteral("TX_DESCRICAO"), false)
        .Carimbo();
    cadastro(tblGrupos, QStringLiteral("tblGrupos"), QStringLiteral("OVN_GRUPOS"), QStringLiteral("ID_GRUPO"),
             QStringLiteral("TX_DESCRICAO"), false)
        .Carimbo();
    // Reads the same `OVN_GRUPOS` table as `tblGrupos`, but only the groups of the current class.
    // `MestreAntes(tblClasses)` makes a group added to a class still being inserted post the class
    // first.
    detalhe(tblClassesGrupos, QStringLiteral("tblClassesGrupos"), QStringLiteral("OVN_GRUPOS"),
            QStringLiteral("ID_GRUPO"), tblClasses, QStringLiteral("ID_CLASSE"), QStringLiteral("TX_DESCRICAO"))
        .MestreAntes(tblClasses)
        .Carimbo();
    cadastro(tblUnidades, QStringLiteral("tblUnidades"), QStringLiteral("OVN_UNIDADES"), QStringLiteral("ID_UNIDADE"),
             QStringLiteral("TX_UNIDADE"), false)
        .Carimbo();
    cadastro(tblTipos, QStringLiteral("tblTipos"), QStringLiteral("OVN_TIPOS"), QStringLiteral("ID_TIPO"),
             QStringLiteral("TX_DESCRICAO"), true)
        .Carimbo();

    // Sellers are among the registrations that start new rows with TP_SITUACAO 'A', and they also
    // start with TP_VENDEDOR 'V'.
    cadastro(tblVendedores, QStringLiteral("tblVendedores"), QStringLiteral("OVN_VENDEDORES"),
             QStringLiteral("ID_VENDEDOR"), QStringLiteral("TX_NOME"), true)
        .Padrao(QStringLiteral("TP_VENDEDOR"), QStringLiteral("V"))
        .Carimbo();
    // A bare lookup list: only id and name, with no id counter, defaults or stamps.
    Declarar(lstFuncionarios, QStringLiteral("lstFuncionarios"),
             QStringLiteral("SELECT ID_FUNCIONARIO, TX_NOME FROM DRK_FUNCIONARIOS ORDER BY TX_NOME"));
    // This detail and the next get a counter id and the post-first rule but no `Carimbo`, unlike
    // most details here.
    detalhe(tblVendedoresPDV, QStringLiteral("tblVendedoresPDV"), QStringLiteral("OVN_VENDEDORES_PDV"),
            QStringLiteral("ID_ITEM"), tblVendedores, QStringLiteral("ID_VENDEDOR"))
        .MestreAntes(tblVendedores);
    detalhe(tblVendedoresFabricantes, QStringLiteral("tblVendedoresFabricantes"),
            QStringLiteral("OVN_VENDEDORES_FABRICANTES"), QStringLiteral("ID_ITEM"), tblVendedores,
            QStringLiteral("ID_VENDEDOR"))
        .MestreAntes(tblVendedores);
    cadastro(tblComissoes, QStringLiteral("tblComissoes"), QStringLiteral("OVN_COMISSOES"),
             QStringLiteral("ID_COMISSAO"), QStringLiteral("TX_DESCRICAO"), false)
        .Carimbo();
    // The default is a callable, so the module and the current point of sale are read when the
    // default is taken, not when the rules are declared. Any module other than QZV gets an empty
    // `QVariant`.
    cadastro(tblIndicacoes, QStringLiteral("tblIndicacoes"), QStringLiteral("OVN_INDICACOES"),
             QStringLiteral("ID_INDICACAO"), QStringLiteral("TX_NOME"), false)
        .Padrao(QStringLiteral("ID_CENTROCUSTO"),
                [this] {
                    // At a point of sale a referrer belongs to its cost centre.
                    return dtmSistema()->Modulo == u"QZV" ? IdOuNulo(tblPontosVendaID_CENTROCUSTO) : QVariant();
                })
        .Carimbo();
    cadastro(tblRotas, QStringLiteral("tblRotas"), QStringLiteral("OVN_ROTAS"), QStringLiteral("ID_ROTA"),
             QStringLiteral("TX_DESCRICAO"), false)
        .Carimbo();
    cadastro(tblTransportadoras, QStringLiteral("tblTransportadoras"), QStringLiteral("OVN_TRANSPORTADORAS"),
             QStringLiteral("ID_TRANSPORTADORA"), QStringLiteral("TX_NOME"), false)
        .Carimbo();
    // Carrier contacts get stamps but no `MestreAntes`, so a carrier being inserted is not posted
    // first on their account.
    detalhe(tblTransportadorasContatos, QStringLiteral("tblTransportadorasContatos"),
            QStringLiteral("OVN_TRANSPORTADORAS_CONTATOS"), QStringLiteral("ID_CONTATO"), tblTransportadoras,
            QStringLiteral("ID_TRANSPORTADORA"), QStringLiteral("TX_NOME"))
        .Carimbo();

    // Fiscal codes are ordered by CD_CFOP; new ones start with both TP_ICMS and TP_IPI set to 'S'.
    cadastro(tblCFOP, QStringLiteral("tblCFOP"), QStringLiteral("OVN_CFOP"), QStringLiteral("ID_CFOP"),
             QStringLiteral("CD_CFOP"), false)
        .Padrao(QStringLiteral("TP_ICMS"), QStringLiteral("S"))
        .Padrao(QStringLiteral("TP_IPI"), QStringLiteral("S"))
        .Carimbo();
    cadastro(tblAliquotas, QStringLiteral("tblAliquotas"), QStringLiteral("OVN_ALIQUOTAS"),
             QStringLiteral("ID_ALIQUOTA"), QStringLiteral("TX_DESCRICAO"), false)
        .Carimbo();
    // Rate-to-fiscal-code rows are read for the current rate, and that rate is posted first when
    // it is still being inserted.
    detalhe(tblAliquotasCFOP, QStringLiteral("tblAliquotasCFOP"), QStringLiteral("OVN_ALIQUOTAS_CFOP"),
            QStringLiteral("ID_ITEM"), tblAliquotas, QStringLiteral("ID_ALIQUOTA"))
        .MestreAntes(tblAliquotas)
        .Carimbo();
    cadastro(tblIcms, QStringLiteral("tblIcms"), QStringLiteral("OVN_ICMS"), QStringLiteral("ID_ICMS"),
             QStringLiteral("TX_ESTADO"), false)
        .Carimbo();
    // Rules from `AliquotasIcms.h` are added on top of the id and stamps set just above.
    RegrasAliquotasIcms(tblIcms);

    // The order string is passed as given, so series sort by code and then description; a new
    // series starts as 'A-1' and active.
    cadastro(tblSeries, QStringLiteral("tblSeries"), QStringLiteral("OVN_SERIES"), QStringLiteral("ID_SERIE"),
             QStringLiteral("CD_SERIE, TX_DESCRICAO"), true)
        .Padrao(QStringLiteral("CD_SERIE"), QStringLiteral("A-1"))
        .Carimbo();
    // Binding `dtsSeries` here lets anything attached to that data source work on the series rows.
    dtsSeries.SetDataSet(&tblSeries);
    cadastro(tblPontosVenda, QStringLiteral("tblPontosVenda"), QStringLiteral("OVN_PONTOSVENDA"),
             QStringLiteral("ID_PONTOVENDA"), QStringLiteral("TX_NOME"), false)
        .Carimbo();
    // Hooked after the generic rules of the points of sale are in place, on the same dataset.
    CifrarSenhaEmailAoGravar(tblPontosVenda);
    cadastro(tblHistorico, QStringLiteral("tblHistorico"), QStringLiteral("OVN_HISTORICO"),
             QStringLiteral("ID_HISTORICO"), QStringLiteral("TX_DESCRICAO"), true)
        .Carimbo();
    // A finish typed while a product is being inserted posts the product first.
    cadastro(tblAcabamentos, QStringLiteral("tblAcabamentos"), QStringLiteral("OVN_ACABAMENTOS"),
             QStringLiteral("ID_ACABAMENTO"), QStringLiteral("TX_DESCRICAO"), false)
        .MestreAntes(tblProdutos)
        .Carimbo();

    // The client's own columns of code and description are replaced by the
    // product's.
    Declarar(tblClientesProdutos, QStringLiteral("tblClientesProdutos"),
             QStringLiteral("SELECT C.ID_ITEM, C.ID_CLIENTE, C.ID_PRODUTO, C.VL_VENDA, "
                            "P.TX_DESCRICAO, P.CD_PRODUTO, "
                            "C.ID_USUARIO, C.DT_ATUALIZACAO FROM OVN_CLIENTES_PRODUTOS C "
                            "JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = C.ID_PRODUTO WHERE "
                            "C.ID_CLIENTE = :ID_CLIENTE"));
    // The key is named with its table because the query joins `OVN_PRODUTOS`. This way ID_ITEM is
    // taken as the client-products column.
    tblClientesProdutos.SetKeyLinks(QStringLiteral("OVN_CLIENTES_PRODUTOS.ID_ITEM"));
    // A refresh re-reads one row by ID_ITEM through the same join, so it brings the product's
    // current code and description along with the client's price.
    tblClientesProdutos.SetRefreshSQL(
        QStringLiteral("SELECT C.ID_ITEM, C.ID_CLIENTE, C.ID_PRODUTO, C.VL_VENDA, "
                       "P.TX_DESCRICAO, P.CD_PRODUTO, "
                       "C.ID_USUARIO, C.DT_ATUALIZACAO FROM OVN_CLIENTES_PRODUTOS C "
                       "JOIN OVN_PRODUTOS P ON P.ID_PRODUTO = C.ID_PRODUTO WHERE C.ID_ITEM = "
                       ":ID_ITEM"));
    // Rules are attached directly because `cadastro` builds only a plain "SELECT * FROM" query and
    // cannot carry this join and client filter.
    RegrasDataset(tblClientesProdutos).Id(QStringLiteral("ID_ITEM"), QStringLiteral("OVN_CLIENTES_PRODUTOS")).Carimbo();
    // Read for the current client of the financial module (declararPesquisas).
    Declarar(tblClientesMovimento, QStringLiteral("tblClientesMovimento"),
             QStringLiteral("SELECT * FROM OVN_CLIENTES_MOVIMENTO WHERE "
                            "ID_CLIENTE = :ID_CLIENTE"));
    // An id from the `OVN_CLIENTES_MOVIMENTO` counter, with no stamps.
    RegrasDataset(tblClientesMovimento).Id(QStringLiteral("ID_ITEM"), QStringLiteral("OVN_CLIENTES_MOVIMENTO"));

    cadastro(tblAplicacoes, QStringLiteral("tblAplicacoes"), QStringLiteral("OVN_APLICACOES"),
             QStringLiteral("ID_APLICACAO"), QStringLiteral("TX_DESCRICAO"), true)
        .Carimbo();
    cadastro(tblMotoristas, QStringLiteral("tblMotoristas"), QStringLiteral("OVN_MOTORISTAS"),
             QStringLiteral("ID_MOTORISTA"), QStringLiteral("TX_NOME"), false)
        .Carimbo();
    // Sizes have no ORDER BY, so they are listed in the server's order.
    cadastro(tblTamanhos, QStringLiteral("tblTamanhos"), QStringLiteral("OVN_TAMANHOS"), QStringLiteral("ID_TAMANHO"),
             QString(), false)
        .Carimbo();
    // A vehicle takes its id when it is first posted.
    Declarar(tblVeiculos, QStringLiteral("tblVeiculos"), QStringLiteral("SELECT * FROM OVN_VEICULOS"));
    // Only rows in insert state ask the `OVN_VEICULOS` counter; posting an edited vehicle leaves
    // its id as it was.
    tblVeiculos.BeforePost = [](Dataset &veiculo) {
        if (veiculo.State() == DatasetState::Insert)
            veiculo.FieldByName(QStringLiteral("ID_VEICULO"))
                .SetAsInteger(dtmSistema()->GerarID(QStringLiteral("OVN_VEICULOS")));
    };
    // Only the stamps come from `RegrasDataset` here, since the id is set by the `BeforePost`
    // handler above.
    RegrasDataset(tblVeiculos).Carimbo();
}

// Declares the products with their defaults, code and stamps, a read-only listing of manufactured
// products, and each product detail. The lot serial numbers come last, because they are read
// through the lots declared before them.
void TdtmOvani::prepararProdutos()
{
    Declarar(tblProdutos, QStringLiteral("tblProdutos"),
             QStringLiteral("SELECT * FROM OVN_PRODUTOS ORDER BY TX_DESCRICAO"));
    // A new product is active, sold and bought, with stock control, calculation and sale ICMS set
    // to 'N' and tax situation "000". CD_PRODUTO comes from the `Codigo` rule with `OVN_PRODUTOS`.
    RegrasDataset(tblProdutos)
        .Id(QStringLiteral("ID_PRODUTO"), QStringLiteral("OVN_PRODUTOS"))
        .Padrao(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"))
        .Padrao(QStringLiteral("TP_VENDAS"), QStringLiteral("S"))
        .Padrao(QStringLiteral("TP_COMPRAS"), QStringLiteral("S"))
        .Padrao(QStringLiteral("TP_ESTOQUE"), QStringLiteral("N"))
        .Padrao(QStringLiteral("TP_CALCULO"), QStringLiteral("N"))
        .Padrao(QStringLiteral("TP_ICMS_VENDA"), QStringLiteral("N"))
        .Padrao(QStringLiteral("CD_SITUACAO_TRIBUTARIA"), QStringLiteral("000"))
        .Codigo(QStringLiteral("CD_PRODUTO"), QStringLiteral("OVN_PRODUTOS"))
        .Carimbo();
    // Each new product row is handed to `tblProdutosAfterInsert`, after the defaults declared
    // above.
    tblProdutos.OnNewRecord = [this](Dataset &d) { tblProdutosAfterInsert(d); };

    // Only products with TP_FABRICACAO 'S' are listed, ordered by code rather than description.
    Declarar(tblListagemProdutos, QStringLiteral("tblListagemProdutos"),
             QStringLiteral("SELECT ID_PRODUTO, CD_PRODUTO, CD_PRODUTO_FABRICANTE, "
                            "TX_DESCRICAO, TX_UNIDADE_ESTOQUE, "
                            "TX_UNIDADE_EMBALAGEM, TX_UNIDADE_COMPRA, VL_COMPRA, "
                            "TX_NORMA_TECNICA FROM OVN_PRODUTOS "
                            "WHERE TP_FABRICACAO = 'S' ORDER BY CD_PRODUTO"));
    // A list to choose from: none of its values can be changed.
    for (const char *coluna :
         {"ID_PRODUTO", "CD_PRODUTO", "CD_PRODUTO_FABRICANTE", "TX_DESCRICAO", "TX_UNIDADE_ESTOQUE",
          "TX_UNIDADE_EMBALAGEM", "TX_UNIDADE_COMPRA", "VL_COMPRA", "TX_NORMA_TECNICA"})
        tblListagemProdutos.DeclareField(QString::fromLatin1(coluna)).SetReadOnly(true);

    // Stock-place rows are ordered by ID_ESTOQUE.
    detalhe(tblProdutosEstoques, QStringLiteral("tblProdutosEstoques"), QStringLiteral("OVN_PRODUTOS_ESTOQUES"),
            QStringLiteral("ID_ITEM"), tblProdutos, QStringLiteral("ID_PRODUTO"), QStringLiteral("ID_ESTOQUE"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    // A stock-place row without its place is dropped, silently.
    tblProdutosEstoques.BeforePost = [](Dataset &linha) {
        // An empty place reads as 0 here, and so does place id 0 itself. `Cancel` comes before
        // `Abort` so the row is discarded before the post is stopped.
        if (linha.FieldByName(QStringLiteral("ID_ESTOQUE")).AsInteger() == 0) {
            linha.Cancel();
            Abort();
        }
    };
    // Shown by the products window, which fills them; the module leaves them
    // empty.
    for (const char *nome : {"NR_ESTOQUE_ATUAL", "NR_ESTOQUE_RESERVADO", "NR_ESTOQUE_COMPRADO"})
        tblProdutosEstoques.AddCalculatedField(QString::fromLatin1(nome), FieldType::Float);

    // The suppliers of a product are keyed by product and supplier.
    detalhe(tblProdutosFornecedores, QStringLiteral("tblProdutosFornecedores"),
            QStringLiteral("OVN_PRODUTOS_FORNECEDORES"), QString(), tblProdutos, QStringLiteral("ID_PRODUTO"),
            QStringLiteral("DT_COMPRA"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    // Both columns form the key because this detail was declared with no counter id. A product
    // therefore holds one row per supplier, ordered by DT_COMPRA.
    tblProdutosFornecedores.SetKeyLinks(QStringLiteral("ID_PRODUTO;ID_FORNECEDOR"));

    detalhe(tblProdutosFotos, QStringLiteral("tblProdutosFotos"), QStringLiteral("OVN_PRODUTOS_FOTOS"),
            QStringLiteral("ID_FOTO"), tblProdutos, QStringLiteral("ID_PRODUTO"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    detalhe(tblProdutosLotes, QStringLiteral("tblProdutosLotes"), QStringLiteral("OVN_PRODUTOS_LOTES"),
            QStringLiteral("ID_LOTE"), tblProdutos, QStringLiteral("ID_PRODUTO"), QStringLiteral("CD_LOTE"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    detalhe(tblProdutosComponentes, QStringLiteral("tblProdutosComponentes"),
            QStringLiteral("OVN_PRODUTOS_COMPONENTES"), QStringLiteral("ID_ITEM"), tblProdutos,
            QStringLiteral("ID_PRODUTO"), QStringLiteral("NR_ITEM"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    // Prices are ordered by their own ID_PRECO, so they appear in the order their ids were drawn.
    detalhe(tblProdutosPrecos, QStringLiteral("tblProdutosPrecos"), QStringLiteral("OVN_PRODUTOS_PRECOS"),
            QStringLiteral("ID_PRECO"), tblProdutos, QStringLiteral("ID_PRODUTO"), QStringLiteral("ID_PRECO"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    // Formats are ordered by NR_QUANTIDADE, the first part of the description calculated below.
    detalhe(tblProdutosFormatos, QStringLiteral("tblProdutosFormatos"), QStringLiteral("OVN_PRODUTOS_FORMATOS"),
            QStringLiteral("ID_FORMATO"), tblProdutos, QStringLiteral("ID_PRODUTO"), QStringLiteral("NR_QUANTIDADE"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    // The handler keeps this `Field` reference rather than looking the column up by name on each
    // calculation; the text is limited to 40 characters.
    Field &descricaoFormatoCampo =
        tblProdutosFormatos.AddCalculatedField(QStringLiteral("TX_DESCRICAO"), FieldType::String, 40);
    // Each calculation overwrites TX_DESCRICAO of the current format, e.g. 12, 1.5 and 2 give "12
    // - 1,50 x 2,00".
    tblProdutosFormatos.OnCalcFields = [&descricaoFormatoCampo](Dataset &formato) {
        descricaoFormatoCampo.SetAsString(descricaoFormato(formato));
    };
    detalhe(tblProdutosAplicacoes, QStringLiteral("tblProdutosAplicacoes"), QStringLiteral("OVN_PRODUTOS_APLICACOES"),
            QStringLiteral("ID_APLICACAO"), tblProdutos, QStringLiteral("ID_PRODUTO"), QStringLiteral("TX_DESCRICAO"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    detalhe(tblProdutosEAN, QStringLiteral("tblProdutosEAN"), QStringLiteral("OVN_PRODUTOS_EAN"),
            QStringLiteral("ID_ITEM"), tblProdutos, QStringLiteral("ID_PRODUTO"), QStringLiteral("CD_EAN"))
        .MestreAntes(tblProdutos)
        .Carimbo();
    // Read for the current lot; a new serial number takes the lot's product
    // and id.
    DeclararDetalhe(tblProdutosSeries, QStringLiteral("tblProdutosSeries"),
                    QStringLiteral("SELECT * FROM OVN_PRODUTOS_SERIES WHERE "
                                   "ID_PRODUTO = :ID_PRODUTO AND "
                                   "ID_LOTE = :ID_LOTE ORDER BY CD_SERIE"),
                    tblProdutosLotes, QStringLiteral("ID_PRODUTO;ID_LOTE"));
    // Reading follows the current lot through both ID_PRODUTO and ID_LOTE. The post-first rule
    // names `tblProdutos`, not `tblProdutosLotes`.
    RegrasDataset(tblProdutosSeries)
        .Id(QStringLiteral("ID_SERIE"), QStringLiteral("OVN_PRODUTOS_SERIES"))
        .MestreAntes(tblProdutos)
        .Carimbo();
}
