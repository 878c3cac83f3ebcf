// The export of the point-of-sale exchange: one entry per file, in the order
// the point of sale reads them, with the condition that calls for it and the
// statement whose columns it carries.
#include "data/pdv/ExportacaoPdv.h"

#include "core/ComandosSql.h"
#include "core/udtmSistema.h"
#include "data/pdv/IntercambioPdv.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QVariantMap>

namespace {

using IntercambioPdv::Formato;

// What a file's condition and statement need to know of the run.
struct ContextoExportacao {
    // The user's ticks, copied whole; each entry's `quando` reads only these and the flags below.
    ExportacaoPdv::Opcoes opcoes;
    bool produtosPorEstoque = false;  // some sold product has its own stock places
    bool vendedoresPorPdv = false;    // some seller is tied to points of sale
    QVariant idEstoque;               // the point of sale's stock place
    QVariant ultimoEnvio;             // DT_EXPORTACAO of the point of sale
};

// One file of the export. `anuncio` goes to `informar` before the file is written. `formato` goes
// to GravarArquivo. `quando` decides from the run's context whether the file is written. The
// columns of `sql` become the file's columns, with their field names as the title row.
struct ArquivoExportado {
    const char *nome;
    const char *anuncio;
    Formato formato;
    // A plain function pointer. The entries' lambdas capture nothing, so they convert to it.
    bool (*quando)(const ContextoExportacao &);
    const char *sql;
    // Reference files write zero values as empty cells.
    bool zeroVazio = false;
};

const ArquivoExportado kArquivosExportados[] = {
    {"produtos.dat", "Exportando Produtos...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.produtos; },
     "SELECT ID_PRODUTO, CD_PRODUTO, CD_EAN, CD_PRODUTO_FABRICANTE, TX_DESCRICAO, TX_DESCRICAO_REDUZIDA, VL_VENDA_A, "
     "VL_VENDA_B, VL_VENDA_C, VL_VENDA_D, VL_VENDA_E, VL_VENDA_F, PR_ICMS_VENDA, DT_PROMOCAO, VL_PROMOCAO, TP_ESTOQUE, "
     "TP_SITUACAO, TX_UNIDADE_ESTOQUE, CD_CLASSIFICACAO_FISCAL, CD_CLASSIFICACAO_EXPORTACAO, CD_SITUACAO_TRIBUTARIA, "
     "CD_CSOSN FROM OVN_PRODUTOS WHERE TP_VENDAS = 'S' ORDER BY ID_PRODUTO"},
    {"produtos_estoques.dat", "Exportando Produtos por Estoque...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.produtos && c.produtosPorEstoque; },
     "SELECT ID_ITEM, ID_PRODUTO, ID_ESTOQUE FROM OVN_PRODUTOS_ESTOQUES WHERE ID_ESTOQUE = :ID_ESTOQUE ORDER BY ID_ITEM"},
    {"vendedores.dat", "Exportando Vendedores...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.vendedores; },
     "SELECT ID_VENDEDOR, TX_NOME, PR_COMISSAO, PR_DESCONTO, PR_AUTORIZACAO, TX_AUTORIZACAO, TP_PDV, TP_SITUACAO "
     "FROM OVN_VENDEDORES ORDER BY ID_VENDEDOR"},
    {"vendedores_pdv.dat", "Exportando Vendedores por PDV...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.vendedores && c.vendedoresPorPdv; },
     "SELECT ID_ITEM, ID_VENDEDOR, ID_PONTOVENDA FROM OVN_VENDEDORES_PDV WHERE ID_PONTOVENDA = :ID_PONTOVENDA "
     "ORDER BY ID_ITEM"},
    {"planocontas.dat", "Exportando Plano de Contas...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.clientes; },
     "SELECT ID_PLANOCONTA, CD_CLASSIFICACAO, TX_TITULO, TP_CONTA, TP_GRUPO, TP_ORIGEM, TP_SITUACAO FROM QSV_PLANOCONTAS "
     "WHERE CD_CLASSIFICACAO = (SELECT FIRST 1 CD_CONTA_CLIENTES FROM QSV_CONFIGURACAO) "
     "OR CD_CLASSIFICACAO = (SELECT FIRST 1 CD_CONTA_CONTASCAIXA FROM QSV_CONFIGURACAO) ORDER BY ID_PLANOCONTA"},
    {"clientes.dat", "Exportando Clientes...", Formato::Planilha,
     [](const ContextoExportacao &c) { return c.opcoes.clientes; },
     "SELECT ID_CLIENTE, ID_PLANOCONTA, TP_CADASTRO, TP_SITUACAO, TP_CLIENTE, CD_CLIENTE, TX_NOME, TX_ENDERECO, NR_NUMERO, "
     "TX_COMPLEMENTO, TX_BAIRRO, TX_CIDADE, CD_CIDADE, TX_ESTADO, TX_CEP, TX_CPF, TX_CI, TX_CNPJ, TX_IE, TX_TELEFONE, "
     "TX_CELULAR, TX_EMAIL, DT_NASCIMENTO, DT_CADASTRO, DT_COMPRA, TL_OBSERVACOES_1, TL_OBSERVACOES_2, TX_PAI_NOME, "
     "TX_MAE_NOME, TP_SPC, ID_CENTROCUSTO, NR_VENCIMENTO_1, ID_FORMARECEBIMENTO, ID_PRAZORECEBIMENTO, VL_LIMITE, "
     "VL_DISPONIVEL, TP_TABELA, ID_VENDEDOR, ID_PONTOVENDA, ID_INDICACAO, TX_SENHA FROM QSV_CLIENTES ORDER BY ID_CLIENTE"},
    {"clientes_comerciais.dat", "Exportando Clientes - Referências Comerciais...", Formato::Planilha,
     [](const ContextoExportacao &c) { return c.opcoes.clientes; },
     "SELECT * FROM QSV_CLIENTES_COMERCIAIS WHERE :TODOS = 1 OR DT_ATUALIZACAO >= :DESDE "
     "ORDER BY ID_REFERENCIA",
     true},
    {"clientes_bancos.dat", "Exportando Clientes - Referências Bancárias...", Formato::Planilha,
     [](const ContextoExportacao &c) { return c.opcoes.clientes; },
     "SELECT * FROM QSV_CLIENTES_BANCOS WHERE :TODOS = 1 OR DT_ATUALIZACAO >= :DESDE "
     "ORDER BY ID_REFERENCIA",
     true},
    {"formas.dat", "Exportando Formas de Recebimento...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.formasPrazos; },
     "SELECT ID_FORMARECEBIMENTO, CD_FORMARECEBIMENTO, TX_DESCRICAO, TP_IMPRESSAO, TP_CLIENTE, TP_SITUACAO "
     "FROM QSV_FORMASRECEBIMENTO ORDER BY ID_FORMARECEBIMENTO"},
    {"prazos.dat", "Exportando Prazos de Recebimento...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.formasPrazos; },
     "SELECT ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_PARCELAS, NR_PRAZO_1, NR_PRAZO_2, NR_PRAZO_3, NR_PRAZO_4, "
     "NR_PRAZO_5, NR_PRAZO_6, NR_PRAZO_7, NR_PRAZO_8, NR_PRAZO_9, NR_PRAZO_10, NR_PRAZO_11, NR_PRAZO_12, TP_SITUACAO "
     "FROM QSV_PRAZOSRECEBIMENTO ORDER BY ID_PRAZORECEBIMENTO"},
    {"centroscusto.dat", "Exportando Centros de Custo...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.configuracao || c.opcoes.clientes; },
     "SELECT ID_CENTROCUSTO, TX_TITULO, TP_SITUACAO FROM QSV_CENTROSCUSTO ORDER BY ID_CENTROCUSTO"},
    {"estoques.dat", "Exportando Estoques...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.configuracao; },
     "SELECT ID_ESTOQUE, TX_DESCRICAO, ID_CENTROCUSTO FROM OVN_ESTOQUES ORDER BY ID_ESTOQUE"},
    {"configuracao_financeiro.dat", "Exportando Configuração do Financeiro...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.configuracao; },
     "SELECT ID_CONFIGURACAO, CD_CONTA_CLIENTES FROM QSV_CONFIGURACAO ORDER BY ID_CONFIGURACAO"},
    {"tabelas.dat", "Exportando Configuração do Comercial...", Formato::Texto,
     [](const ContextoExportacao &c) { return c.opcoes.configuracao; },
     "SELECT ID_CONFIGURACAO, TX_TABELA_A, TX_TABELA_B, TX_TABELA_C, TX_TABELA_D, TX_TABELA_E, TX_TABELA_F "
     "FROM OVN_CONFIGURACAO ORDER BY ID_CONFIGURACAO"},
    {"configuracao_pdv.dat", "Exportando Configuração do PDV...", Formato::Planilha,
     [](const ContextoExportacao &c) { return c.opcoes.configuracao; },
     "SELECT * FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA = :ID_PONTOVENDA"},
    {"historico.dat", "Exportando Histórico...", Formato::Texto, [](const ContextoExportacao &) { return true; },
     "SELECT ID_HISTORICO, TX_DESCRICAO FROM OVN_HISTORICO ORDER BY ID_HISTORICO"},
    {"indicacoes.dat", "Exportando Indicações...", Formato::Texto, [](const ContextoExportacao &) { return true; },
     "SELECT ID_INDICACAO, TX_NOME, PR_COMISSAO, TP_SITUACAO, TX_ENDERECO, TX_BAIRRO, TX_CIDADE, TX_ESTADO, TX_CEP, "
     "TX_TELEFONE, TX_CELULAR FROM OVN_INDICACOES ORDER BY ID_INDICACAO"},
};

// Binds the parameters, opens the statement and returns the first column of the first row. With no
// row it returns a null, invalid QVariant. Callers depend on that null: Verificar reads it as "no
// stock place", and Exportar reads it as "never sent". A COUNT(*) statement always yields a row.
QVariant primeiroValor(Connection &conexao, const QString &sql, const QVariantMap &parametros = {})
{
    Query consulta(conexao);
    consulta.SetSQL(sql);
    VincularParametros(consulta, parametros);
    consulta.Open();
    return consulta.IsEmpty() ? QVariant() : consulta.Fields().front()->Value();
}

// The title row and a row of texts per record.
QList<QStringList> linhasDaConsulta(Query &consulta, bool zeroVazio)
{
    // The title row comes from the field names in SELECT order and is present even when the query
    // has no rows. For example, the estoques statement gives a three-name title row, then three
    // texts per stock place.
    QList<QStringList> linhas;
    QStringList titulos;
    for (Field *campo : consulta.Fields())
        titulos << campo->FieldName();
    linhas << titulos;
    // First() rewinds, so every row is read even if the cursor has already moved.
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        QStringList valores;
        for (Field *campo : consulta.Fields())
            valores << IntercambioPdv::TextoDoValor(*campo, zeroVazio);
        linhas << valores;
    }
    return linhas;
}

// Sold products (TP_VENDAS = 'S') with TP_ESTOQUE = 'S'. Verificar and Exportar both call this, so
// they decide the same way.
bool existeProdutoPorEstoque(Connection &conexao)
{
    return primeiroValor(conexao, QStringLiteral("SELECT COUNT(*) FROM OVN_PRODUTOS WHERE TP_VENDAS = 'S' AND TP_ESTOQUE = 'S'"))
               .toInt() > 0;
}

} // namespace

// The checks run in order and the first one that fails returns its text. The flag is cleared
// first, so it is true only for the third message. With per-stock products, produtos and
// configuracao ticked, and idPontoVenda 0, the second check runs first. If no point-of-sale row
// has id 0, it returns the stock message and the flag stays false.
QString ExportacaoPdv::Verificar(const Opcoes &opcoes, bool *semPontoVendaEscolhido)
{
    if (semPontoVendaEscolhido)
        *semPontoVendaEscolhido = false;
    if (opcoes.produtos && existeProdutoPorEstoque(m_conexao)) {
        if (!opcoes.configuracao)
            return QStringLiteral("Para salvar PRODUTOS ESPECÍFICOS POR ESTOQUE você deve selecionar o PONTO DE VENDA.");
        const QVariant estoque = primeiroValor(m_conexao, QStringLiteral("SELECT ID_ESTOQUE FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA = :ID"),
                                               {{QStringLiteral("ID"), opcoes.idPontoVenda}});
        // A missing row, an empty column and a zero id all count as "no stock place chosen".
        if (estoque.isNull() || estoque.toInt() == 0)
            return QStringLiteral("Para salvar PRODUTOS ESPECÍFICOS POR ESTOQUE\n\nvocê deve selecionar um ESTOQUE no cadastro do PONTO DE VENDA.");
    }
    if (opcoes.configuracao && opcoes.idPontoVenda == 0) {
        if (semPontoVendaEscolhido)
            *semPontoVendaEscolhido = true;
        return QStringLiteral("Para exportar CONFIGURAÇÕES você deve selecionar um PONTO DE VENDA.");
    }
    // An empty string means every check passed.
    return QString();
}

// The context is built once, before the loop, so every file sees the same flags. All four lookups
// run even when no ticked file needs them. For each file whose `quando` holds: announce it, run
// the configuracao_pdv update if it applies, bind, open, write, then record the name.
QStringList ExportacaoPdv::Exportar(const Opcoes &opcoes, const QString &pasta,
                                    const std::function<void(const QString &)> &informar)
{
    ContextoExportacao contexto;
    contexto.opcoes = opcoes;
    // This is computed again here rather than taken from Verificar, so the value reflects the data
    // at export time.
    contexto.produtosPorEstoque = existeProdutoPorEstoque(m_conexao);
    contexto.vendedoresPorPdv =
        primeiroValor(m_conexao, QStringLiteral("SELECT COUNT(*) FROM OVN_VENDEDORES WHERE TP_PDV = 'S'")).toInt() > 0;
    // The same binding serves both lookups below and the update before configuracao_pdv.dat.
    const QVariantMap pontoVenda{{QStringLiteral("ID"), opcoes.idPontoVenda}};
    contexto.idEstoque =
        primeiroValor(m_conexao, QStringLiteral("SELECT ID_ESTOQUE FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA = :ID"), pontoVenda);
    // Null when the point of sale was never sent or has no row. The reference files then export
    // every row.
    contexto.ultimoEnvio =
        primeiroValor(m_conexao, QStringLiteral("SELECT DT_EXPORTACAO FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA = :ID"), pontoVenda);

    QStringList escritos;
    for (const ArquivoExportado &arquivo : kArquivosExportados) {
        if (!arquivo.quando(contexto))
            continue;
        const QString nome = QString::fromLatin1(arquivo.nome);
        informar(QString::fromUtf8(arquivo.anuncio));
        // The update runs just before the point of sale's row is selected, so the file already
        // carries the copied ID_FORMA_LIMITE. The export therefore writes to the database.
        if (nome == QLatin1String("configuracao_pdv.dat")) {
            ExecutarComando(m_conexao,
                            QStringLiteral("UPDATE OVN_PONTOSVENDA SET ID_FORMA_LIMITE = (SELECT FIRST 1 ID_FORMA_LIMITE FROM "
                                           "OVN_CONFIGURACAO ORDER BY ID_CONFIGURACAO) WHERE ID_PONTOVENDA = :ID"),
                            pontoVenda);
        }
        Query consulta(m_conexao);
        consulta.SetSQL(QString::fromLatin1(arquivo.sql));
        // Parameters are detected by substring in the query's own SQL text. Each statement binds
        // only the names it contains.
        const QString sql = consulta.SQL();
        if (sql.contains(QLatin1String(":ID_ESTOQUE")))
            consulta.ParamByName(QStringLiteral("ID_ESTOQUE")).SetValue(contexto.idEstoque);
        if (sql.contains(QLatin1String(":ID_PONTOVENDA")))
            consulta.ParamByName(QStringLiteral("ID_PONTOVENDA")).SetValue(opcoes.idPontoVenda);
        if (sql.contains(QLatin1String(":DESDE"))) {
            // Rows changed since the last send; every row on the first one.
            consulta.ParamByName(QStringLiteral("TODOS")).SetValue(contexto.ultimoEnvio.isNull() ? 1 : 0);
            consulta.ParamByName(QStringLiteral("DESDE")).SetValue(contexto.ultimoEnvio);
        }
        consulta.Open();
        // The whole result, title row included, is built in memory before the file is written.
        IntercambioPdv::GravarArquivo(pasta, nome, arquivo.formato, linhasDaConsulta(consulta, arquivo.zeroVazio));
        // A name is added only after its file is written. A failure raises out of the loop, and
        // the names written earlier are not returned.
        escritos << nome;
    }
    return escritos;
}

// Id 0 means no point of sale was chosen, so there is no row to stamp. The stamp written here is
// what the next Exportar reads as ultimoEnvio. If it were written before delivery succeeded, later
// runs would skip reference rows that never arrived.
void ExportacaoPdv::RegistrarEnvio(int idPontoVenda)
{
    if (idPontoVenda == 0)
        return;
    ExecutarComando(m_conexao, QStringLiteral("UPDATE OVN_PONTOSVENDA SET DT_EXPORTACAO = :AGORA WHERE ID_PONTOVENDA = :ID"),
                    {{QStringLiteral("AGORA"), Now().toQDateTime()}, {QStringLiteral("ID"), idPontoVenda}});
}
