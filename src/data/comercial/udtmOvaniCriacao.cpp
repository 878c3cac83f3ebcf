// What the commercial data module does when it is created: the module's
// fixed rows, given once however many workstations start together, and the
// idempotent fix-ups of older databases.

#include "data/comercial/udtmOvani.h"

#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"

namespace OvaniCriacao {
namespace {

// The product types made on a database without any, and the old type letters
// (TP_PRODUTO) of the products that each one takes over.
struct TipoProduto {
    const char *descricao;
    std::initializer_list<const char *> condicoes;
};

const TipoProduto TiposProduto[] = {
    {"Revenda", {"TP_PRODUTO = 'R'", "TP_PRODUTO IS NULL"}},
    {"Fabricado", {"TP_PRODUTO = 'F'"}},
    {"Matéria-Prima", {"TP_PRODUTO = 'M'"}},
    {"Componente", {"TP_PRODUTO = 'C'"}},
    {"Consumo", {"TP_PRODUTO = 'S'"}},
};

// Statements that bring an older database in line; each may fail on a
// database that lacks what it touches, and is then skipped.
const QStringList Correcoes{
    QStringLiteral("UPDATE OVN_CONFIGURACAO SET TP_APLICACAO = 'C' WHERE "
                   "TP_APLICACAO IS NULL"),
    // The counters of quotes and stock places moved to the plural keys.
    QStringLiteral("UPDATE SIS_CODIGOS SET TX_TABELA = 'OVN_ORCAMENTOS' WHERE "
                   "TX_TABELA = 'OVN_ORCAMENTO'"),
    QStringLiteral("UPDATE SIS_CODIGOS SET TX_TABELA = 'OVN_ESTOQUES' WHERE "
                   "TX_TABELA = 'OVN_ESTOQUE'"),
    QStringLiteral("UPDATE OVN_VENDAS SET ID_SERIE=1 WHERE ID_SERIE IS NULL"),
    QStringLiteral("UPDATE OVN_PONTOSVENDA SET TP_VENDA_INICIO = 'B' WHERE "
                   "TP_VENDA_INICIO IS NULL"),
};

} // namespace
} // namespace OvaniCriacao

using namespace OvaniCriacao;

void TdtmOvani::DataModuleCreate()
{
    semearTabelas();
    corrigirTabelas();
}

void TdtmOvani::semearTabelas()
{
    dtmSistema()->SemearUmaVez([this] {
        // Each table is read again here: another workstation may have just
        // given it its rows.
        tblSeries.Close();
        tblSeries.Open();
        if (tblSeries.IsEmpty()) {
            tblSeries.Append(); // "A-1", active, with its id
            tblSeries.Post();
        }
        tblSeries.Close();

        tblTipos.Close();
        tblTipos.Open();
        if (tblTipos.IsEmpty()) {
            for (const TipoProduto &tipo : TiposProduto) {
                tblTipos.Append();
                tblTipos.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(QString::fromUtf8(tipo.descricao));
                tblTipos.Post();
                for (const char *condicao : tipo.condicoes) {
                    Query produtos(conexao());
                    produtos.SetSQL(QStringLiteral("UPDATE OVN_PRODUTOS SET ID_TIPO = :ID_TIPO WHERE ")
                                    + QString::fromLatin1(condicao));
                    produtos.ParamByName(QStringLiteral("ID_TIPO")).SetAsInteger(tblTiposID_TIPO.AsInteger());
                    produtos.ExecSQL();
                }
            }
        }
        tblTipos.Close();

        // The one settings row, so that two workstations never make two.
        Query configuracoes(conexao());
        configuracoes.SetSQL(QStringLiteral("SELECT COUNT(*) FROM OVN_CONFIGURACAO"));
        configuracoes.Open();
        if (configuracoes.Fields().front()->AsInteger() == 0) {
            Query criacao(conexao());
            criacao.SetSQL(QStringLiteral("INSERT INTO OVN_CONFIGURACAO (ID_CONFIGURACAO, "
                                          "TP_APLICACAO) VALUES (1, 'C')"));
            criacao.ExecSQL();
        }
    });
}

void TdtmOvani::corrigirTabelas()
{
    Script &script = dtmSistema()->IB_Script;
    script.SetStatements(Correcoes);
    script.Execute();
    if (dtmSistema()->EsquemaAtualizado)
        relatarOrfaosVenda();
}

// Rows an older release may have left without their sale (a sale deleted
// while another workstation was adding to it): this release keeps them and
// writes none, and says how many it found when it upgrades the database.
void TdtmOvani::relatarOrfaosVenda()
{
    const auto contar = [this](const QString &sql) {
        Query contagem(conexao());
        contagem.SetSQL(sql);
        contagem.Open();
        return contagem.Fields().front()->AsInteger();
    };
    const int itens = contar(QStringLiteral("SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS I WHERE NOT EXISTS "
                                            "(SELECT 1 FROM OVN_VENDAS V WHERE V.ID_VENDA = I.ID_VENDA)"));
    const int componentes = contar(QStringLiteral("SELECT COUNT(*) FROM OVN_VENDAS_COMPONENTES C WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM OVN_VENDAS_PRODUTOS I WHERE I.ID_ITEM = C.ID_ITEM)"));
    const int recebimentos = contar(QStringLiteral("SELECT COUNT(*) FROM QSV_RECEBIMENTOS R WHERE R.TP_LANCAMENTO = "
                                                   "'OVN' AND NOT EXISTS (SELECT 1 FROM OVN_VENDAS V WHERE "
                                                   "V.ID_VENDA = R.ID_LANCAMENTO)"));
    if (itens + componentes + recebimentos == 0)
        return;
    TdtmSistema &sistema = *dtmSistema();
    sistema.GravarLog(sistema.AppVerInfo->OriginalFilename(), sistema.AppVerInfo->FileVersion(),
                      QStringLiteral("Atualização do banco de dados: registros sem a sua NOTA DE VENDA encontrados e "
                                     "mantidos: %1 item(ns), %2 componente(s) de item sem o item, %3 recebimento(s)."
                                     "\r\n")
                          .arg(itens)
                          .arg(componentes)
                          .arg(recebimentos));
}
