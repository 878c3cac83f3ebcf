// Several workstations selling on one Firebird server for some minutes (a
// long run, not a test: CI builds it and never runs it):
//
//   bench_ovani_estacoes [MINUTOS=5] [ESTACOES=8]
//
// Each workstation (estacao_vendas_bench, a process with the program's
// data modules) confirms, cancels, deletes and duplicates sales, spends
// return vouchers and bills shared orders, on one series and a shared set
// of clients, through the sale's own data-module actions. At the end the
// run checks what must hold whatever the workstations did at the same time:
// no sale number twice in the series, no item lost or doubled, each
// product's stock equal to what the sales left standing took, every
// voucher spent at most once, every order line billed at most once, no row
// without its sale, no sale left unconfirmed; and it counts the refusals:
// "in use" (a row held past the actions' wait), "concurrent update", and
// the system's own rules (a voucher already spent, a missing payment form,
// nothing to bill). It prints the figures and exits with 1 when an invariant fails
// or the lock refusals other than a wait passed reach 0.1 % of the
// operations.

#include "core/Documento.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/DateTime.h"
#include "platform/base/Win1252.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Script.h"
#include "platform/ui/DialogService.h"
#include "support/DialogosRelatados.h"
#include "support/FirebirdTestServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

void imprimir(const QString &linha)
{
    // std::endl flushes each line, so each figure appears as soon as it is printed, even through a
    // pipe.
    std::cout << linha.toStdString() << std::endl;
}

QStringList sementes()
{
    QStringList sql{
        QStringLiteral("INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (7, '1', 'N', 'A')"),
        QStringLiteral("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')"),
        QStringLiteral("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO, TP_CONTA, TP_SITUACAO, TP_CONTACORRENTE) "
                       "VALUES (601, 'CAIXA', 'A', 'A', 'S')"),
        QStringLiteral("INSERT INTO QSV_FORMASRECEBIMENTO (ID_FORMARECEBIMENTO, TX_DESCRICAO, TP_SITUACAO) "
                       "VALUES (1, 'BOLETO', 'A')"),
        QStringLiteral("INSERT INTO QSV_PRAZOSRECEBIMENTO (ID_PRAZORECEBIMENTO, TX_DESCRICAO, TP_PRAZO, NR_PARCELAS, "
                       "NR_PRAZO_1, NR_PRAZO_2, TP_SITUACAO) VALUES (1, '30/60', 'P', 2, 30, 60, 'A')"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 10; BEGIN WHILE (I < 30) DO BEGIN "
                       "INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, VL_VENDA_A, TX_UNIDADE_ESTOQUE, "
                       "TP_SITUACAO) VALUES (:I, :I, 'PRODUTO ' || :I, 10, 'UN', 'A'); I = I + 1; END END"),
    };
    // This creates clients 30 to 34, each with its own account 500 + client. For example, client
    // 32 uses account 532.
    for (int cliente = 30; cliente < 35; ++cliente) {
        sql << QStringLiteral("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (%1, 'CLIENTE %2')")
                   .arg(500 + cliente)
                   .arg(cliente);
        sql << QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, ID_PLANOCONTA, TP_SITUACAO) "
                              "VALUES (%1, '%1', 'CLIENTE %1', %2, 'A')")
                   .arg(cliente)
                   .arg(500 + cliente);
    }
    // Two hundred vouchers of 50.00 and two hundred orders of three lines,
    // of the shared clients.
    for (int i = 1; i <= 200; ++i) {
        // i % 5 spreads the vouchers and orders over the five clients. For example, i = 1 goes to
        // client 31 and i = 5 to client 30.
        const int cliente = 30 + i % 5;
        sql << QStringLiteral("INSERT INTO OVN_DEVOLUCOES (ID_DEVOLUCAO, CD_DEVOLUCAO, ID_CLIENTE, TP_SITUACAO, "
                              "VL_TOTAL, VL_SALDO) VALUES (%1, '%1', %2, 'A', 50, 50)")
                   .arg(i)
                   .arg(cliente);
        sql << QStringLiteral("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, ID_CLIENTE, ID_ESTOQUE) "
                              "VALUES (%1, '%1', 'A', %2, 1)")
                   .arg(i)
                   .arg(cliente);
        for (int linha = 0; linha < 3; ++linha)
            sql << QStringLiteral("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, TX_UNIDADE, "
                                  "NR_QUANTIDADE, VL_UNITARIO, PR_DESCONTO) VALUES (%1, %2, %3, 'UN', 2, 10, 0)")
                       .arg(1000 * i + linha)
                       .arg(i)
                       .arg(10 + (i + linha) % 20);
    }
    return sql;
}

void escreverIni(const QString &pasta, const QString &banco, const FirebirdTestServer &servidor)
{
    // The folder is created first, and the ini is written in Win1252 with CRLF line ends. Dir
    // holds the server database name, and the user and password come from the test server.
    QDir().mkpath(pasta);
    QFile ini(pasta + QStringLiteral("/sistema.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write(Win1252::encode(QStringLiteral("[Dados]\r\nDir=%1\r\nUsuario=%2\r\nSenha=%3\r\n[Sistema]\r\n"
                                             "AjustarDataHora=0\r\n")
                                  .arg(banco, servidor.user(), servidor.password())));
}

// Each row is returned as one string, with its columns as text joined by '/'. The stock check
// later splits these strings back into product and quantity.
QStringList consulta(Connection &conexao, const QString &sql)
{
    Query q(conexao);
    q.SetSQL(sql);
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList colunas;
        for (Field *campo : q.Fields())
            colunas << campo->AsString();
        linhas << colunas.join(u'/');
    }
    return linhas;
}

// This gathers what every workstation reported on its standard output. It is filled by the reading
// loop in main and compared with the database afterwards.
struct Resultado {
    // The key is the second and third words of an "op" line. For example, "op venda feito" counts
    // under "venda feito".
    std::map<QString, int> operacoes; // "kind result"
    std::map<QString, int> dialogos;  // text
    int tomadas = 0;                  // order lines taken by another first
    std::set<int> itens;              // stored items
    std::set<int> removidas;          // sales removed
    // This maps each item to the sale named on its report line. If an item is reported again, the
    // last report wins.
    std::map<int, int> vendaDoItem;
    // Any entry here makes the run exit with 1.
    QStringList falhas;
};

// Which refusal a message is.
QString categoria(const QString &texto)
{
    // The tests run in order and the first match wins. A text that matches none falls into "outra:
    // " with its whole text, so each distinct unknown message gets its own line in the report.
    if (texto.contains(QStringLiteral("em uso por outro usuário")))
        return QStringLiteral("em uso (espera passou)");
    if (texto.contains(QStringLiteral("atualização simultânea")))
        return QStringLiteral("atualização simultânea");
    if (texto.contains(QStringLiteral("não cobre mais")))
        return QStringLiteral("vale já gasto (regra do sistema)");
    if (texto.contains(QStringLiteral("Selecione a Forma de Recebimento")))
        return QStringLiteral("sem forma de recebimento (regra do sistema)");
    if (texto.contains(QStringLiteral("CANCELAMENTO da numeração")))
        return QStringLiteral("número não devolvido, não era o último (regra do sistema)");
    if (texto.contains(QStringLiteral("RECEBIMENTOS não conferem")))
        return QStringLiteral("recebimentos diferentes do novo total (regra da venda)");
    if (texto.contains(QStringLiteral("duplicada com sucesso")))
        return QStringLiteral("aviso: nota duplicada");
    return QStringLiteral("outra: ") + texto;
}

} // namespace

int main(int argc, char **argv)
{
    // Headless, as the workstations of the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Without arguments the run lasts 5 minutes with 8 workstations. std::atoi turns a non-numeric
    // argument into 0.
    const int minutos = argc > 1 ? std::atoi(argv[1]) : 5;
    const int estacoes = argc > 2 ? std::atoi(argv[2]) : 8;

    FirebirdTestServer servidor;
    // Exit code 2 means the run could not start. Exit code 1 is kept for failed invariants or too
    // many lock refusals.
    if (!servidor.available() || !servidor.running()) {
        imprimir(QStringLiteral("Sem servidor Firebird: ") + servidor.skipReason() + servidor.error());
        return 2;
    }
    QTemporaryDir pasta;
    const QString banco = servidor.databaseName(QStringLiteral("estacoes.fdb"));
    {
        Connection criacao;
        criacao.SetDatabaseName(banco);
        criacao.SetUser(servidor.user());
        criacao.SetPassword(servidor.password());
        // The schema is installed and the seeds loaded on a connection local to this block, before
        // any workstation exists.
        SchemaInstaller::createDatabase(criacao, QStringLiteral(OVANI_SCHEMA_DIR));
        Script carga(criacao);
        carga.SetStatements(sementes());
        carga.Execute();
    }
    // HOME and OVANI_CONFIG_HOME point inside the temporary folder. Set here, they also reach
    // every workstation, because each process environment is copied from systemEnvironment later.
    qputenv("HOME", pasta.filePath(QStringLiteral("home")).toUtf8());
    qputenv("OVANI_CONFIG_HOME", pasta.filePath(QStringLiteral("config")).toUtf8());
    // A first start seeds the system and module tables.
    {
        const QString primeira = pasta.filePath(QStringLiteral("inicio"));
        escreverIni(primeira, banco, servidor);
        qputenv("OVANI_PROGRAM_DIR", primeira.toUtf8());
        // Questions asked during this first start are answered Yes by DialogosRelatados, so
        // nothing waits for a user.
        SetDialogService(std::make_unique<DialogosRelatados>(RespostaPerguntas::Sim));
        TdtmSistema sistema({QStringLiteral("ovani")});
        sistema.Modulo = QStringLiteral("OVANI");
        TdtmQuistavell quistavell;
        TdtmOvani ovani;
    }

    std::vector<std::unique_ptr<QProcess>> processos;
    for (int i = 0; i < estacoes; ++i) {
        // Each workstation gets its own program folder "estacaoN" with its own sistema.ini. Its
        // arguments are its number, the seconds to run and seed 1000 + i. For example, with 5
        // minutes, workstation 2 receives "2 300 1002".
        const QString programa = pasta.filePath(QStringLiteral("estacao%1").arg(i));
        escreverIni(programa, banco, servidor);
        auto processo = std::make_unique<QProcess>();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("OVANI_PROGRAM_DIR"), programa);
        processo->setProcessEnvironment(ambiente);
        // Standard error goes straight to this console. Standard output is read below as the line
        // protocol.
        processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo->start(QCoreApplication::applicationDirPath() + QStringLiteral("/estacao_vendas_bench"),
                        {QString::number(i), QString::number(minutos * 60), QString::number(1000 + i)});
        processos.push_back(std::move(processo));
    }
    for (auto &processo : processos) {
        // Each wait for the first line may take up to 120 s. If no line arrives, or the first line
        // is not "pronto", the run stops with 2.
        while (!processo->canReadLine())
            if (!processo->waitForReadyRead(120000)) {
                imprimir(QStringLiteral("Uma estação não começou."));
                return 2;
            }
        const QString linha = QString::fromUtf8(processo->readLine()).trimmed();
        if (linha != u"pronto") {
            imprimir(QStringLiteral("Uma estação não começou: ") + linha);
            return 2;
        }
    }
    QElapsedTimer duracao;
    // The timer starts just before the "vai" lines are written, so the elapsed time covers the
    // workstations' work and not their start-up.
    duracao.start();
    for (auto &processo : processos)
        processo->write("vai\n");

    Resultado r;
    std::vector<bool> terminou(processos.size(), false);
    int terminadas = 0;
    // The processes are polled in turn with a 50 ms wait each, and all complete lines they have
    // ready are handled. The loop ends once every process has ended, by a final line or by
    // exiting.
    while (terminadas < int(processos.size())) {
        for (size_t i = 0; i < processos.size(); ++i) {
            if (terminou[i])
                continue;
            QProcess &p = *processos[i];
            p.waitForReadyRead(50);
            while (p.canReadLine()) {
                const QString linha = QString::fromUtf8(p.readLine()).trimmed();
                const QString tipo = linha.section(u' ', 0, 0);
                if (tipo == u"item") {
                    const int venda = linha.section(u' ', 1, 1).toInt();
                    const int item = linha.section(u' ', 2, 2).toInt();
                    // insert returns false for an item id already seen, which means the same item
                    // was reported twice.
                    if (!r.itens.insert(item).second)
                        r.falhas << QStringLiteral("item %1 relatado duas vezes").arg(item);
                    r.vendaDoItem[item] = venda;
                } else if (tipo == u"removida") {
                    r.removidas.insert(linha.section(u' ', 1, 1).toInt());
                } else if (tipo == u"tomada") {
                    ++r.tomadas;
                } else if (tipo == u"op") {
                    ++r.operacoes[linha.section(u' ', 1, 2)];
                } else if (tipo == u"dialogo") {
                    // section(u' ', 1) takes the rest of the line, so the whole message text is
                    // the key.
                    ++r.dialogos[linha.section(u' ', 1)];
                } else if (tipo == u"fim" || tipo == u"encerrado" || tipo.startsWith(u"falha")) {
                    if (tipo != u"fim")
                        r.falhas << QStringLiteral("estação %1: %2").arg(i).arg(linha);
                    terminou[i] = true;
                    ++terminadas;
                    break;
                }
            }
            // A process that has exited with no complete line left, and without a final line,
            // counts as ended with a failure. This keeps the outer loop from waiting for it
            // forever.
            if (!terminou[i] && p.state() == QProcess::NotRunning && !p.canReadLine()) {
                r.falhas << QStringLiteral("estação %1 terminou sem dizer fim").arg(i);
                terminou[i] = true;
                ++terminadas;
            }
        }
    }
    // The time is read before waiting for the processes to exit, so the rate per second leaves out
    // their shutdown.
    const double segundos = duracao.elapsed() / 1000.0;
    for (auto &processo : processos)
        processo->waitForFinished(30000);

    // The invariants, on the database.
    Connection verificacao;
    verificacao.SetDatabaseName(banco);
    verificacao.SetUser(servidor.user());
    verificacao.SetPassword(servidor.password());
    verificacao.Connect();
    // Each invariant is a query that must return no rows. When rows come back, the first five are
    // quoted in the failure.
    auto vazio = [&](const char *regra, const QString &sql) {
        const QStringList linhas = consulta(verificacao, sql);
        if (!linhas.isEmpty())
            r.falhas << QStringLiteral("%1: %2").arg(QLatin1String(regra), linhas.mid(0, 5).join(QStringLiteral("; ")));
    };
    vazio("número de venda repetido na série",
          QStringLiteral("SELECT CD_VENDA, COUNT(*) FROM OVN_VENDAS WHERE ID_SERIE = 7 GROUP BY CD_VENDA HAVING COUNT(*) > 1"));
    // An item of a cancelled sale ('X') counts here like an item without a sale, matching the
    // workstations' "removida" for cancelled sales.
    vazio("item sem venda (ou em venda cancelada)",
          QStringLiteral("SELECT I.ID_ITEM FROM OVN_VENDAS_PRODUTOS I WHERE NOT EXISTS (SELECT 1 FROM OVN_VENDAS V "
                         "WHERE V.ID_VENDA = I.ID_VENDA AND V.TP_SITUACAO <> 'X')"));
    vazio("componente sem item", QStringLiteral("SELECT C.ID_ITEM_COMPONENTE FROM OVN_VENDAS_COMPONENTES C WHERE NOT "
                                                "EXISTS (SELECT 1 FROM OVN_VENDAS_PRODUTOS I WHERE I.ID_ITEM = C.ID_ITEM)"));
    vazio("recebimento sem venda",
          QStringLiteral("SELECT R.ID_RECEBIMENTO FROM QSV_RECEBIMENTOS R WHERE R.TP_LANCAMENTO = 'OVN' AND NOT EXISTS "
                         "(SELECT 1 FROM OVN_VENDAS V WHERE V.ID_VENDA = R.ID_LANCAMENTO AND V.TP_SITUACAO <> 'X')"));
    vazio("venda deixada sem confirmar",
          QStringLiteral("SELECT ID_VENDA FROM OVN_VENDAS WHERE TP_SITUACAO <> 'X' AND VL_VENDA IS NULL"));
    // For each voucher, its balance plus what non-cancelled sales spent from it must equal the
    // seeded 50 within 0.001, and the balance must not be negative. For example, balance 30 with
    // 20 spent passes; balance 30 with 40 spent is listed.
    vazio("vale gasto mais de uma vez",
          QStringLiteral("SELECT D.ID_DEVOLUCAO, D.VL_SALDO, (SELECT SUM(V.VL_DEVOLUCAO_VALE) FROM OVN_VENDAS V WHERE "
                         "V.ID_DEVOLUCAO_VALE = D.ID_DEVOLUCAO AND V.TP_SITUACAO <> 'X') FROM OVN_DEVOLUCOES D WHERE "
                         "D.VL_SALDO < 0 OR ABS(D.VL_SALDO + COALESCE((SELECT SUM(V.VL_DEVOLUCAO_VALE) FROM OVN_VENDAS V "
                         "WHERE V.ID_DEVOLUCAO_VALE = D.ID_DEVOLUCAO AND V.TP_SITUACAO <> 'X'), 0) - 50) > 0.001"));
    vazio("linha de pedido faturada mais de uma vez",
          QStringLiteral("SELECT I.ID_PEDIDO_ITEM, COUNT(*) FROM OVN_VENDAS_PRODUTOS I JOIN OVN_VENDAS V ON V.ID_VENDA "
                         "= I.ID_VENDA WHERE I.ID_PEDIDO_ITEM IS NOT NULL AND V.TP_SITUACAO <> 'X' GROUP BY "
                         "I.ID_PEDIDO_ITEM HAVING COUNT(*) > 1"));
    // This is checked in both directions. An order line marked with a sale must have an item of
    // that sale pointing back to it, and an item pointing to an order line must find that line
    // marked with the item's own sale.
    vazio("linha de pedido e item que não se correspondem",
          QStringLiteral("SELECT L.ID_ITEM FROM OVN_PEDIDOS_PRODUTOS L WHERE COALESCE(L.ID_VENDA, 0) <> 0 AND NOT EXISTS "
                         "(SELECT 1 FROM OVN_VENDAS_PRODUTOS I WHERE I.ID_PEDIDO_ITEM = L.ID_ITEM AND I.ID_VENDA = "
                         "L.ID_VENDA) UNION ALL SELECT I.ID_PEDIDO_ITEM FROM OVN_VENDAS_PRODUTOS I WHERE "
                         "I.ID_PEDIDO_ITEM IS NOT NULL AND NOT EXISTS (SELECT 1 FROM OVN_PEDIDOS_PRODUTOS L WHERE "
                         "L.ID_ITEM = I.ID_PEDIDO_ITEM AND L.ID_VENDA = I.ID_VENDA)"));

    // Items: exactly the ones stored and not removed with their sale.
    std::set<int> esperados;
    // Expected items are those reported as stored whose sale was never reported removed. "Lost"
    // counts expected items missing from the database; "a mais" counts database items that were
    // never expected.
    for (int item : r.itens)
        if (!r.removidas.count(r.vendaDoItem[item]))
            esperados.insert(item);
    std::set<int> noBanco;
    for (const QString &linha : consulta(verificacao, QStringLiteral("SELECT ID_ITEM FROM OVN_VENDAS_PRODUTOS")))
        noBanco.insert(linha.toInt());
    int perdidos = 0, aMais = 0;
    for (int item : esperados)
        perdidos += noBanco.count(item) ? 0 : 1;
    for (int item : noBanco)
        aMais += esperados.count(item) ? 0 : 1;
    if (perdidos || aMais)
        r.falhas << QStringLiteral("itens: %1 perdido(s), %2 a mais").arg(perdidos).arg(aMais);

    // Stock: what the sales standing took, product by product.
    int estoquesErrados = 0;
    {
        // The data modules are built again on the first start's folder so that EstoqueData can
        // compute each product's stock.
        qputenv("OVANI_PROGRAM_DIR", pasta.filePath(QStringLiteral("inicio")).toUtf8());
        TdtmSistema sistema({QStringLiteral("ovani")});
        sistema.Modulo = QStringLiteral("OVANI");
        TdtmQuistavell quistavell;
        TdtmOvani ovani;
        // The date passed to EstoqueData is tomorrow's, not today's.
        const TDateTime hoje = TDateTime::fromQDate(QDate::currentDate().addDays(1));
        for (const QString &linha : consulta(verificacao,
                                             QStringLiteral("SELECT P.ID_PRODUTO, (SELECT COALESCE(SUM(I.NR_QUANTIDADE), 0) "
                                                            "FROM OVN_VENDAS_PRODUTOS I JOIN OVN_VENDAS V ON V.ID_VENDA = "
                                                            "I.ID_VENDA WHERE I.ID_PRODUTO = P.ID_PRODUTO AND "
                                                            "V.TP_SITUACAO <> 'X') FROM OVN_PRODUTOS P"))) {
            const int produto = linha.section(u'/', 0, 0).toInt();
            // Either decimal separator is accepted in the summed quantity.
            const double vendido = linha.section(u'/', 1, 1).replace(u',', u'.').toDouble();
            const double estoque = ovani.EstoqueData(produto, 1, hoje, QString());
            // The seeds insert no stock movement, so stock plus quantity sold must be zero. For
            // example, 6 sold with stock -6 passes.
            if (std::abs(estoque + vendido) > 1e-6)
                ++estoquesErrados;
        }
    }
    if (estoquesErrados)
        r.falhas << QStringLiteral("estoque diferente do vendido em %1 produto(s)").arg(estoquesErrados);

    // The total counts every "op" line, including "nada", "recusado" and "erro" results.
    int total = 0;
    for (const auto &[op, n] : r.operacoes)
        total += n;
    std::map<QString, int> categorias;
    for (const auto &[texto, n] : r.dialogos)
        categorias[categoria(texto)] += n;
    // operator[] yields 0 for a category that never occurred.
    const int emUso = categorias[QStringLiteral("em uso (espera passou)")];
    const int simultaneas = categorias[QStringLiteral("atualização simultânea")];

    imprimir(QStringLiteral("%1 estações, %2 s, %3 operações (%4 por segundo)")
                 .arg(estacoes)
                 .arg(segundos, 0, 'f', 0)
                 .arg(total)
                 .arg(total / segundos, 0, 'f', 1));
    imprimir(QStringLiteral("Operações:"));
    for (const auto &[op, n] : r.operacoes)
        imprimir(QStringLiteral("  %1: %2").arg(op).arg(n));
    imprimir(QStringLiteral("Linhas de pedido puladas e relatadas (tomadas por outra estação): %1").arg(r.tomadas));
    imprimir(QStringLiteral("Mensagens:"));
    for (const auto &[cat, n] : categorias)
        imprimir(QStringLiteral("  %1: %2").arg(cat).arg(n));
    imprimir(QStringLiteral("Vendas: %1 no banco, %2 canceladas, %3 itens; linhas de pedido faturadas: %4")
                 .arg(consulta(verificacao, QStringLiteral("SELECT COUNT(*) FROM OVN_VENDAS")).value(0))
                 .arg(consulta(verificacao, QStringLiteral("SELECT COUNT(*) FROM OVN_VENDAS WHERE TP_SITUACAO = 'X'")).value(0))
                 .arg(noBanco.size())
                 .arg(consulta(verificacao, QStringLiteral("SELECT COUNT(*) FROM OVN_PEDIDOS_PRODUTOS WHERE "
                                                          "COALESCE(ID_VENDA, 0) <> 0")).value(0)));
    // The rate counts only "atualização simultânea" refusals against all operations; with no
    // operations it is 0. For example, 3 refusals in 4000 operations give 0.075 %.
    const double taxa = total ? 100.0 * simultaneas / total : 0;
    imprimir(QStringLiteral("Recusas por trava: %1 em uso (espera de %2 s passou), %3 atualização simultânea "
                            "(%4 % das operações)")
                 .arg(emUso)
                 .arg(EsperaDocumentoSegundos)
                 .arg(simultaneas)
                 .arg(taxa, 0, 'f', 3));
    if (r.falhas.isEmpty())
        imprimir(QStringLiteral("Invariantes: todas valem."));
    for (const QString &falha : r.falhas)
        imprimir(QStringLiteral("FALHA: ") + falha);
    // The exit code is 0 only when no invariant failed and the rate stays under 0.1 %; otherwise
    // it is 1.
    return r.falhas.isEmpty() && taxa < 0.1 ? 0 : 1;
}
