// The import of the point-of-sale exchange: one entry per file, in the order
// the rows depend on each other, each loaded into its table by its key
// column (append new keys, update known ones), every value bound.
#include "data/pdv/ImportacaoPdv.h"

#include "core/ComandosSql.h"
#include "data/pdv/IntercambioPdv.h"
#include "platform/base/Exception.h"
#include "platform/base/Win1252.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/files/TextoDelimitado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

using IntercambioPdv::Formato;

// One file of a remittance. `formato` is what LerArquivo needs to read it. `tabela` and `chave`
// drive insert-or-update by key. `rotulo` follows "Importando " and the missing-file message.
struct ArquivoImportado {
    const char *nome;
    Formato formato;
    const char *tabela;
    const char *chave;
    const char *rotulo;
    bool avisaFalta;           // files 1 to 8 say when they are missing
    const char *cabecalho;     // the file whose rows these detail, or null
    bool naFaixaDoPdv;         // ids given by the point of sale
};

// The load order follows dependencies: referrers and the chart of accounts before clients, clients
// before their references, and sales before their items and receivables. Only the three sales
// files check ids against the point-of-sale ranges. The two detail files with a `cabecalho` are
// skipped when that header file is absent.
const ArquivoImportado kArquivosImportados[] = {
    {"indicacoes.dat", Formato::Texto, "OVN_INDICACOES", "ID_INDICACAO", "Indicações...", true, nullptr, false},
    {"planocontas.dat", Formato::Texto, "QSV_PLANOCONTAS", "ID_PLANOCONTA", "Plano de Contas...", true, nullptr, false},
    {"clientes.dat", Formato::Planilha, "QSV_CLIENTES", "ID_CLIENTE", "Clientes...", true, nullptr, false},
    {"clientes_comerciais.dat", Formato::Planilha, "QSV_CLIENTES_COMERCIAIS", "ID_REFERENCIA",
     "Clientes (Referências Comerciais)...", true, nullptr, false},
    {"clientes_bancos.dat", Formato::Planilha, "QSV_CLIENTES_BANCOS", "ID_REFERENCIA", "Clientes (Referências Bancárias)...",
     true, nullptr, false},
    {"vendas.dat", Formato::Planilha, "OVN_VENDAS", "ID_VENDA", "Vendas...", true, nullptr, true},
    {"vendas_produtos.dat", Formato::Texto, "OVN_VENDAS_PRODUTOS", "ID_ITEM", "Vendas - Produtos...", true, nullptr, true},
    {"vendas_recebimentos.dat", Formato::Texto, "QSV_RECEBIMENTOS", "ID_RECEBIMENTO", "Vendas - Recebimentos...", true,
     nullptr, true},
    {"transferencias.dat", Formato::Planilha, "OVN_TRANSFERENCIAS", "ID_TRANSFERENCIA", "Transferências...", false, nullptr,
     false},
    {"transferencias_produtos.dat", Formato::Planilha, "OVN_TRANSFERENCIAS_PRODUTOS", "ID_ITEM", "Transferências - Produtos...",
     false, "transferencias.dat", false},
    {"inventario.dat", Formato::Planilha, "OVN_INVENTARIO", "ID_INVENTARIO", "Inventário...", false, nullptr, false},
    {"inventario_produtos.dat", Formato::Planilha, "OVN_INVENTARIO_PRODUTOS", "ID_ITEM", "Inventário - Produtos...", false,
     "inventario.dat", false},
};

// This file is not loaded into a table. ArquivosEsperados lists it last, and Fechamento reads it.
const char *const kFechamento = "fechamento.dat";

// A row that cannot be stored: the remittance stops there.
class ErroLinha : public Exception {
public:
    using Exception::Exception;
};

// `registros` counts non-blank rows. When carregar returns, `adicionados` plus `modificados`
// equals `registros`, because each row increments one of them or raises.
struct Contagem {
    int registros = 0;
    int adicionados = 0;
    int modificados = 0;
};

// Appends or updates the rows of one file (title row first) in `tabela`.
// Columns are matched by their title against the table's own columns;
// titles the table lacks are left out.
class CargaTabela {
public:
    // The query "WHERE 1 = 0" returns no rows but exposes the table's fields, which FindField
    // matches titles against. The table name is placed into the SQL text, not bound.
    CargaTabela(Connection &conexao, const QString &tabela, const QString &chave)
        : m_conexao(conexao), m_tabela(tabela), m_chave(chave), m_colunas(conexao)
    {
        m_colunas.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela));
        m_colunas.Open();
    }

    // An empty list (not even a title row) returns zero counts. Titles are trimmed before
    // matching. Without the key column it raises, even when the file holds only its title row.
    // Reported line numbers count the title row: the first data row is "Linha 2".
    Contagem carregar(const QList<QStringList> &linhas, const std::vector<ImportacaoPdv::FaixaIds> *faixas)
    {
        Contagem contagem;
        if (linhas.isEmpty())
            return contagem;
        // Pairs of (cell index in the file's rows, table field), in title order.
        std::vector<std::pair<int, Field *>> colunas;
        int colunaChave = -1;
        const QStringList &titulos = linhas.first();
        for (int i = 0; i < titulos.size(); ++i) {
            Field *campo = m_colunas.FindField(titulos.at(i).trimmed());
            if (!campo)
                continue;
            if (campo->FieldName() == m_chave)
                colunaChave = i;
            colunas.emplace_back(i, campo);
        }
        // Without the key a row could be neither found nor updated.
        if (colunaChave < 0)
            throw ErroLinha(QStringLiteral("O arquivo não tem a coluna %1.").arg(m_chave));
        // The three statements are built once per file and reused for every row.
        prepararComandos(colunas);
        for (int linha = 1; linha < linhas.size(); ++linha) {
            const QStringList &valores = linhas.at(linha);
            // For example, a row of "", " " and "" joins to " ", which trims to empty. It is
            // skipped and not counted.
            if (valores.join(QString()).trimmed().isEmpty())
                continue;
            ++contagem.registros;
            try {
                // The conditional is used only for its increments: true means an insert, false
                // means an update.
                gravarLinha(valores, colunas, colunaChave, faixas) ? ++contagem.adicionados : ++contagem.modificados;
            } catch (const EAbort &) {
                // The database's handler has shown and logged its refusal.
                throw ErroLinha(QStringLiteral("Linha %1: o banco de dados recusou o registro.").arg(linha + 1));
            } catch (const Exception &erro) {
                // Any other failure keeps its message, prefixed with the row's line number.
                throw ErroLinha(QStringLiteral("Linha %1: %2").arg(linha + 1).arg(erro.message()));
            }
        }
        return contagem;
    }

private:
    // Parameters are named by position (P0, P1, ...), not by column. For example, with ID_VENDA
    // and TX_X the statements are "INSERT INTO OVN_VENDAS (ID_VENDA,TX_X) VALUES (:P0,:P1)" and
    // "UPDATE OVN_VENDAS SET ID_VENDA = :P0,TX_X = :P1 WHERE ID_VENDA = :CHAVE". The key is also
    // assigned to itself.
    void prepararComandos(const std::vector<std::pair<int, Field *>> &colunas)
    {
        QStringList nomes, parametros, atribuicoes;
        for (size_t i = 0; i < colunas.size(); ++i) {
            const QString nome = colunas[i].second->FieldName();
            nomes << nome;
            parametros << QStringLiteral(":P%1").arg(i);
            atribuicoes << QStringLiteral("%1 = :P%2").arg(nome).arg(i);
        }
        m_inserir = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela, nomes.join(u','), parametros.join(u','));
        m_atualizar = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :CHAVE").arg(m_tabela, atribuicoes.join(u','), m_chave);
        m_existe = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :CHAVE").arg(m_tabela, m_chave);
    }

    // True when the row was added, false when it updated a known key.
    bool gravarLinha(const QStringList &valores, const std::vector<std::pair<int, Field *>> &colunas, int colunaChave,
                     const std::vector<ImportacaoPdv::FaixaIds> *faixas)
    {
        // Each cell is converted by ValorDoTexto against its field. A row shorter than the title
        // row gets empty texts from value() for its missing cells.
        QVariantMap parametros;
        QVariant chave;
        for (size_t i = 0; i < colunas.size(); ++i) {
            const QVariant valor = IntercambioPdv::ValorDoTexto(*colunas[i].second, valores.value(colunas[i].first));
            parametros.insert(QStringLiteral("P%1").arg(i), valor);
            if (colunas[i].first == colunaChave)
                chave = valor;
        }
        // A null key can match no row and give no id.
        if (chave.isNull())
            throw Exception(QStringLiteral("%1 sem valor.").arg(m_chave));
        // Ranges apply only when a pointer is passed. An empty vector rejects every row, because
        // none_of over nothing is true. Example: with range 100–199, key 250 raises "ID_VENDA 250
        // fora da faixa...".
        if (faixas && std::none_of(faixas->begin(), faixas->end(),
                                   [&](const ImportacaoPdv::FaixaIds &f) { return f.contem(chave.toLongLong()); }))
            throw Exception(QStringLiteral("%1 %2 fora da faixa de códigos do ponto de venda.").arg(m_chave).arg(chave.toLongLong()));
        // Counts the existing rows with this key to choose between insert and update.
        Query existe(m_conexao);
        existe.SetSQL(m_existe);
        existe.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
        existe.Open();
        const bool nova = existe.Fields().front()->AsInteger() == 0;
        if (nova) {
            ExecutarComando(m_conexao, m_inserir, parametros);
        } else {
            // Only the update has :CHAVE, so it is added to the parameters only on this path.
            parametros.insert(QStringLiteral("CHAVE"), chave);
            ExecutarComando(m_conexao, m_atualizar, parametros);
        }
        return nova;
    }

    Connection &m_conexao;
    QString m_tabela;
    QString m_chave;
    Query m_colunas;
    QString m_inserir;
    QString m_atualizar;
    QString m_existe;
};

// The label followed by the number, for example "Registros ....... " and 12 give "Registros
// ....... 12".
QString contagemTexto(const char *rotulo, int valor)
{
    return QString::fromLatin1(rotulo) + QString::number(valor);
}

} // namespace

// The table's names in load order, with the closing report last.
QStringList ImportacaoPdv::ArquivosEsperados()
{
    QStringList nomes;
    for (const ArquivoImportado &arquivo : kArquivosImportados)
        nomes << QString::fromLatin1(arquivo.nome);
    nomes << QString::fromLatin1(kFechamento);
    return nomes;
}

// Only points of sale with both bounds set. An empty `remetente` keeps every row. Otherwise the
// account and the sender are both trimmed and compared ignoring case. With no match the vector is
// empty, and ImportarPasta then refuses every sales row.
std::vector<ImportacaoPdv::FaixaIds> ImportacaoPdv::FaixasPontosVenda(const QString &remetente)
{
    Query consulta(m_conexao);
    consulta.SetSQL(QStringLiteral("SELECT TX_EMAIL_CONTA, ID_CODIGO_INICIAL, ID_CODIGO_FINAL FROM OVN_PONTOSVENDA "
                                   "WHERE ID_CODIGO_INICIAL IS NOT NULL AND ID_CODIGO_FINAL IS NOT NULL"));
    consulta.Open();
    std::vector<FaixaIds> faixas;
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        if (!remetente.isEmpty()
            && consulta.FieldByName(QStringLiteral("TX_EMAIL_CONTA")).AsString().trimmed().compare(remetente.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        faixas.push_back({consulta.FieldByName(QStringLiteral("ID_CODIGO_INICIAL")).AsLargeInt(),
                          consulta.FieldByName(QStringLiteral("ID_CODIGO_FINAL")).AsLargeInt()});
    }
    return faixas;
}

// The match is made in SQL: UPPER(TRIM(account)) against the trimmed, upper-cased sender. If the
// matched row has a blank name, the sender is returned instead, so a non-empty result always means
// a point of sale matched.
QString ImportacaoPdv::PontoVendaDoRemetente(const QString &remetente)
{
    if (remetente.trimmed().isEmpty())
        return QString();
    Query consulta(m_conexao);
    consulta.SetSQL(QStringLiteral("SELECT TX_NOME FROM OVN_PONTOSVENDA WHERE UPPER(TRIM(TX_EMAIL_CONTA)) = :CONTA"));
    consulta.ParamByName(QStringLiteral("CONTA")).SetValue(remetente.trimmed().toUpper());
    consulta.Open();
    if (consulta.IsEmpty())
        return QString();
    const QString nome = consulta.FieldByName(QStringLiteral("TX_NOME")).AsString().trimmed();
    return nome.isEmpty() ? remetente.trimmed() : nome;
}

// Everything runs inside one TransactionScope. An error in any file is reported, then rethrown to
// the outer catch, which leaves the scope without Commit and returns false.
bool ImportacaoPdv::ImportarPasta(const QString &pasta, const std::vector<FaixaIds> &faixas,
                                  const std::function<void(const QString &)> &informar)
{
    const QDir dir(pasta);
    try {
        TransactionScope escopo(m_conexao);
        for (const ArquivoImportado &arquivo : kArquivosImportados) {
            const QString nome = QString::fromLatin1(arquivo.nome);
            const QString rotulo = QString::fromUtf8(arquivo.rotulo);
            // A detail file without its header is skipped silently, even when the detail file is
            // present.
            if (arquivo.cabecalho && !dir.exists(QString::fromLatin1(arquivo.cabecalho)))
                continue;
            // A missing file is reported only for entries with `avisaFalta` set; loading then
            // moves on.
            if (!dir.exists(nome)) {
                if (arquivo.avisaFalta)
                    informar(QStringLiteral("Não foi encontrado o arquivo de ") + rotulo);
                continue;
            }
            informar(QStringLiteral("Importando ") + rotulo);
            Contagem contagem;
            // Reading, preparing and loading share one catch. Its error lines are written before
            // the rethrow, so the log shows which file failed.
            try {
                const QList<QStringList> linhas = IntercambioPdv::LerArquivo(pasta, nome, arquivo.formato);
                CargaTabela carga(m_conexao, QString::fromLatin1(arquivo.tabela), QString::fromLatin1(arquivo.chave));
                contagem = carga.carregar(linhas, arquivo.naFaixaDoPdv ? &faixas : nullptr);
            } catch (const Exception &erro) {
                informar(erro.message());
                informar(QStringLiteral("Erros ........... 1"));
                informar(QString());
                throw;
            }
            informar(contagemTexto("Registros ....... ", contagem.registros));
            informar(contagemTexto("Adicionados ..... ", contagem.adicionados));
            informar(contagemTexto("Modificados ..... ", contagem.modificados));
            // This is always zero here, because any error has already left the loop.
            informar(contagemTexto("Erros ........... ", 0));
            informar(QString());
        }
        // This runs after every file and inside the same transaction. It touches all sales with a
        // null discount, not only the imported ones.
        ExecutarComando(m_conexao, QStringLiteral("UPDATE OVN_VENDAS SET PR_DESCONTO = 0 WHERE PR_DESCONTO IS NULL"));
        // Reached only when every file has loaded, so the remittance is stored whole or not at
        // all.
        escopo.Commit();
    } catch (const Exception &) {
        informar(QStringLiteral("A remessa foi recusada: nada foi gravado."));
        return false;
    }
    informar(QString());
    informar(QStringLiteral("Fim da Importação"));
    return true;
}

// Returns nullopt only when the report is absent. AbrirArquivo writes the readable copy
// "_fechamento.dat", which is read, deleted and decoded as Windows-1252. If the copy cannot be
// opened, the result is an empty string, not nullopt.
std::optional<QString> ImportacaoPdv::Fechamento(const QString &pasta)
{
    if (!QDir(pasta).exists(QString::fromLatin1(kFechamento)))
        return std::nullopt;
    const QString aberto = QDir(pasta).filePath(QStringLiteral("_") + QString::fromLatin1(kFechamento));
    IntercambioPdv::AbrirArquivo(pasta, QString::fromLatin1(kFechamento));
    QFile arquivo(aberto);
    QByteArray conteudo;
    if (arquivo.open(QIODevice::ReadOnly))
        conteudo = arquivo.readAll();
    arquivo.close();
    QFile::remove(aberto);
    return Win1252::decode(conteudo);
}

// An unreadable file raises before any transaction opens. The ranges are always checked. A row
// error raises out of carregar before Commit. The return value counts non-blank rows, added and
// updated alike.
int ImportacaoPdv::ImportarVendasTexto(const QString &caminho, const std::vector<FaixaIds> &faixas)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
    const QList<QStringList> linhas = TextoDelimitado::ler(arquivo.readAll());
    TransactionScope escopo(m_conexao);
    CargaTabela carga(m_conexao, QStringLiteral("OVN_VENDAS"), QStringLiteral("ID_VENDA"));
    const Contagem contagem = carga.carregar(linhas, &faixas);
    escopo.Commit();
    return contagem.registros;
}

// A fixed list that is wider than the import table: it also holds the exported files and
// vendas_devolucoes.dat. Only the files present are opened, in the list's order.
QStringList ImportacaoPdv::AbrirArquivos(const QString &pasta)
{
    static const char *const kNomes[] = {
        "configuracao_pdv.dat", "produtos.dat", "produtos_estoques.dat", "vendedores.dat", "vendedores_pdv.dat",
        "planocontas.dat", "clientes.dat", "fechamento.dat", "vendas.dat", "vendas_produtos.dat",
        "vendas_devolucoes.dat", "vendas_recebimentos.dat", "inventario.dat", "inventario_produtos.dat",
        "indicacoes.dat", "transferencias.dat", "transferencias_produtos.dat", "historico.dat"};
    QStringList abertos;
    for (const char *nome : kNomes) {
        if (!QDir(pasta).exists(QString::fromLatin1(nome)))
            continue;
        IntercambioPdv::AbrirArquivo(pasta, QString::fromLatin1(nome));
        abertos << QString::fromLatin1(nome);
    }
    return abertos;
}
