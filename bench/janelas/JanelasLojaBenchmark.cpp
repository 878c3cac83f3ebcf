// The windows a shop works in all day, as a user drives them, at a shop's
// size (LojaBench.h): each opened through the main window's entry, offscreen,
// worked through its named controls. Every row is measured beside its floor
// in the same run (what the work cannot cost less than: the statements it
// needs), first with 20 000 past sales, then with 200 000; the summary after
// the table gives each time with its ratio to its floor, and the growth
// from 20 000 to 200 000 past sales. Each figure is the median of five
// repetitions of the row.
//
// Targets: the sales window open to its first screen <= 300 ms; the products
// window <= 300 ms; one sale item read by its code and quantity <= 2 ms,
// the 100th as the 1st; a confirmation of 100 items <= 100 ms, twice that
// of 50; one client's sales on "Selecionar" <= 20 ms; "Produtos Vendidos" of
// a month: its statement within 1.2x of a lean statement of its sums, the
// window to its preview under 100 ms; "Movimentação de
// Produtos" of 1 000 products <= 100 ms or within 1.2x of its statements;
// growth within 1.5x for every row.

#include "LojaBench.h"

#include "core/CaixaLeituraCodigo.h"
#include "data/comercial/ProdutoPorCodigo.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/ConsultasVendasProdutos.h"
#include "data/relatorios/MovimentacaoProdutos.h"
#include "forms/movements/umovVendas.h"
#include "core/FiltrosRelatorio.h"
#include "forms/reports/urelMovimentacaoProdutos.h"
#include "forms/reports/urelVendasProdutos.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/PageControl.h"
#include "TimesReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <numeric>

namespace {

using namespace loja;
using namespace Qt::StringLiterals;

std::unique_ptr<Loja> loja_;

Loja &lojaCom(benchmark::State &state)
{
    loja_->vendasAte(int(state.range(0)));
    return *loja_;
}

double segundos(const QElapsedTimer &relogio)
{
    return relogio.nsecsElapsed() / 1e9;
}

// A statement read whole; its rows.
int lerTudo(const QString &sql, const QVariantMap &parametros = {})
{
    Query consulta(loja_->conexao());
    consulta.SetSQL(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        consulta.ParamByName(it.key()).SetValue(it.value());
    consulta.Open();
    consulta.Last();
    return consulta.RecordCount();
}

QString ean(int produto)
{
    return u"789"_s + QStringLiteral("%1").arg(produto, 10, 10, QChar(u'0'));
}

// Products of a sale's items, spread over the whole list.
int produtoDoItem(int item)
{
    return 1 + (item * 487) % Produtos;
}

// ---- the sales window -----------------------------------------------------

// A window opened to its first screen, then closed, as many times as asked.
void abrirMedindo(benchmark::State &state, const QString &entrada)
{
    Loja &l = lojaCom(state);
    for (auto _ : state) {
        double tempo = 0;
        if (!l.abrir(entrada, [](QWidget *) {}, &tempo)) {
            state.SkipWithError("a janela não abriu");
            break;
        }
        state.SetIterationTime(tempo);
    }
}

void BM_AbrirVendas(benchmark::State &state)
{
    abrirMedindo(state, u"mnuMovVendas"_s);
}

// Its client and product lists read whole.
void BM_PisoAbrirVendas(benchmark::State &state)
{
    lojaCom(state);
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        lerTudo(u"SELECT * FROM QSV_CLIENTES WHERE TP_SITUACAO='A' ORDER BY TX_NOME"_s);
        lerTudo(u"SELECT * FROM OVN_PRODUTOS WHERE TP_SITUACAO ='A' "_s);
        state.SetIterationTime(segundos(relogio));
    }
}

// The sales window open, `passos` run on it.
bool comVendas(Loja &l, const std::function<void(TmovVendas &)> &passos)
{
    return l.abrir(u"mnuMovVendas"_s, [&](QWidget *janela) {
        auto *vendas = qobject_cast<TmovVendas *>(janela);
        if (vendas)
            passos(*vendas);
    });
}

// The quick entry: the code read (Enter), the quantity typed and Enter.
void lancarItem(TmovVendas &janela, int produto)
{
    janela.edtCodigoBarras->setFocus();
    janela.edtCodigoBarras->setText(ean(produto));
    QTest::keyClick(janela.edtCodigoBarras, Qt::Key_Return);
    janela.edtQuantidadeRapida->setText(u"1"_s);
    QTest::keyClick(janela.edtQuantidadeRapida, Qt::Key_Return);
}

int itensDaVenda()
{
    return dtmOvani()->tblVendasProdutos.RecordCount();
}

// A new sale given up: "Cancelar" and Yes.
void desistir(TmovVendas &janela)
{
    janela.btnCancelar->click();
}

constexpr int ItensVendaLonga = 100;

void BM_LancarItem(benchmark::State &state)
{
    Loja &l = lojaCom(state);
    std::vector<double> porPosicao(ItensVendaLonga, 0.0);
    std::vector<int> vezes(ItensVendaLonga, 0);
    const bool aberta = comVendas(l, [&](TmovVendas &janela) {
        janela.btnNovo->click();
        int item = 0;
        for (auto _ : state) {
            QElapsedTimer relogio;
            relogio.start();
            lancarItem(janela, produtoDoItem(item));
            const double tempo = segundos(relogio);
            state.SetIterationTime(tempo);
            porPosicao[item] += tempo;
            ++vezes[item];
            if (++item == ItensVendaLonga) {
                state.PauseTiming();
                if (itensDaVenda() != ItensVendaLonga)
                    state.SkipWithError("itens não lançados");
                desistir(janela);
                janela.btnNovo->click();
                item = 0;
                state.ResumeTiming();
            }
        }
        if (itensDaVenda() != item)
            state.SkipWithError("itens não lançados");
        desistir(janela);
    });
    if (!aberta)
        state.SkipWithError("a janela de vendas não abriu");
    auto media = [&](int de, int ate) {
        double soma = 0;
        int n = 0;
        for (int i = de; i < ate; ++i) {
            soma += porPosicao[i];
            n += vezes[i];
        }
        return n ? soma / n * 1e3 : 0;
    };
    state.counters["itens_1a10_ms"] = media(0, 10);
    state.counters["itens_91a100_ms"] = media(90, 100);
}

// The two reads an item needs: its code looked up, its product read.
void BM_PisoLancarItem(benchmark::State &state)
{
    Loja &l = lojaCom(state);
    Query produto(l.conexao());
    produto.SetSQL(u"SELECT * FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"_s);
    int item = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const std::optional<int> id = ProdutoPorCodigo(l.conexao(), ean(produtoDoItem(item++ % ItensVendaLonga)), true);
        produto.Close();
        produto.ParamByName(u"ID"_s).SetValue(id.value_or(0));
        produto.Open();
        state.SetIterationTime(segundos(relogio));
    }
}

void BM_ConfirmarVenda(benchmark::State &state)
{
    Loja &l = lojaCom(state);
    const int itens = int(state.range(1));
    const bool aberta = comVendas(l, [&](TmovVendas &janela) {
        for (auto _ : state) {
            state.PauseTiming();
            janela.btnNovo->click();
            for (int item = 0; item < itens; ++item)
                lancarItem(janela, produtoDoItem(item));
            const int mensagens = l.dialogos().mensagens;
            state.ResumeTiming();
            QElapsedTimer relogio;
            relogio.start();
            janela.btnConfirmar->click();
            state.SetIterationTime(segundos(relogio));
            if (itensDaVenda() != itens || dtmOvani()->Venda.Editando() || l.dialogos().mensagens != mensagens) {
                state.SkipWithError(("venda recusada: " + l.dialogos().ultima.toStdString()).c_str());
                break;
            }
        }
    });
    if (!aberta)
        state.SkipWithError("a janela de vendas não abriu");
}

// Its statements: each item's share written, the header written, in one
// transaction (on the items of the newest sale).
void BM_PisoConfirmarVenda(benchmark::State &state)
{
    Loja &l = lojaCom(state);
    const int itens = int(state.range(1));
    Query item(l.conexao());
    item.SetSQL(u"UPDATE OVN_VENDAS_PRODUTOS SET VL_VENDA = :VALOR WHERE ID_ITEM = :ID"_s);
    Query venda(l.conexao());
    venda.SetSQL(u"UPDATE OVN_VENDAS SET VL_VENDA = :VALOR, TP_SITUACAO = 'A' WHERE ID_VENDA = :ID"_s);
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        TransactionScope escopo(l.conexao());
        for (int i = 0; i < itens; ++i) {
            item.ParamByName(u"VALOR"_s).SetValue(10.0);
            item.ParamByName(u"ID"_s).SetValue(10000000 + (i / ItensPorVenda + 1) * 10 + i % ItensPorVenda + 1);
            item.ExecSQL();
        }
        venda.ParamByName(u"VALOR"_s).SetValue(30.0);
        venda.ParamByName(u"ID"_s).SetValue(1000001);
        venda.ExecSQL();
        escopo.Commit();
        state.SetIterationTime(segundos(relogio));
    }
}

// Clients whose sales stay the same as the history grows (LojaBench.h):
// the rows listed stay, the table grows.
int clienteDaVez(int vez)
{
    return Clientes / 2 + 1 + (vez * 7919) % (Clientes / 2);
}

void BM_SelecionarCliente(benchmark::State &state)
{
    Loja &l = lojaCom(state);
    const bool aberta = comVendas(l, [&](TmovVendas &janela) {
        janela.pcClientes->SetActivePage(janela.tsSelecionar);
        int vez = 0;
        for (auto _ : state) {
            QElapsedTimer relogio;
            relogio.start();
            janela.cmbSelCliente->SetKeyValue(clienteDaVez(vez++));
            janela.btnFiltrar->click();
            janela.grdSelecionar->viewport()->grab();
            state.SetIterationTime(segundos(relogio));
            if (dtmOvani()->tblVendas.IsEmpty()) {
                state.SkipWithError("nenhuma venda do cliente");
                break;
            }
        }
    });
    if (!aberta)
        state.SkipWithError("a janela de vendas não abriu");
}

void BM_PisoSelecionarCliente(benchmark::State &state)
{
    lojaCom(state);
    int vez = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        lerTudo(u"SELECT * FROM OVN_VENDAS WHERE ID_SERIE = 1 AND ID_CLIENTE = :CLIENTE"_s,
                {{u"CLIENTE"_s, clienteDaVez(vez++)}});
        state.SetIterationTime(segundos(relogio));
    }
}

// ---- the reports ------------------------------------------------------------

// The month the reports read.
QDate inicioMes()
{
    return UltimoMes();
}
QDate fimMes()
{
    return UltimoMes().addMonths(1).addDays(-1);
}

void definirPeriodo(QWidget *janela)
{
    janela->findChild<DBDateEdit *>(u"edtDataInicial"_s)->SetDate(TDateTime::fromQDate(inicioMes()));
    janela->findChild<DBDateEdit *>(u"edtDataFinal"_s)->SetDate(TDateTime::fromQDate(fimMes()));
}

// "Visualizar" clicked, until the preview shows the report's pages; the
// preview is then closed. The time, or -1 when no report came.
double visualizar(QWidget *janela)
{
    double tempo = -1;
    bool mostrada = false;
    QElapsedTimer relogio;
    AoAbrir previa([&](QWidget *visualizacao) {
        auto *paginas = visualizacao->findChild<ReportPreviewWidget *>();
        while (paginas && paginas->pageCount() == 0 && visualizacao->isVisible())
            QCoreApplication::processEvents();
        if (paginas && paginas->pageCount() > 0)
            tempo = segundos(relogio);
        else
            std::cerr << "prévia sem páginas: " << visualizacao->objectName().toStdString() << " "
                      << loja_->dialogos().ultima.toStdString() << std::endl;
        mostrada = true;
        visualizacao->close();
    });
    const int mensagens = loja_->dialogos().mensagens;
    relogio.start();
    janela->findChild<QPushButton *>(u"btnVisualizar"_s)->click();
    // A run that goes on after the click (the movement sheet lets the user
    // stop it) shows its preview later.
    QDeadlineTimer prazo(60000);
    while (!mostrada && loja_->dialogos().mensagens == mensagens && !prazo.hasExpired())
        QCoreApplication::processEvents();
    if (!mostrada)
        std::cerr << "sem relatório: " << loja_->dialogos().ultima.toStdString() << std::endl;
    return tempo;
}

void relatorio(benchmark::State &state, const QString &entrada, const std::function<void(QWidget *)> &filtros)
{
    Loja &l = lojaCom(state);
    const bool aberta = l.abrir(entrada, [&](QWidget *janela) {
        definirPeriodo(janela);
        filtros(janela);
        for (auto _ : state) {
            const double tempo = visualizar(janela);
            if (tempo < 0) {
                state.SkipWithError("o relatório não foi mostrado");
                break;
            }
            state.SetIterationTime(tempo);
        }
    });
    if (!aberta)
        state.SkipWithError("a janela do relatório não abriu");
}

void BM_ProdutosVendidos(benchmark::State &state)
{
    relatorio(state, u"mnuRelProdutosVendidos"_s, [](QWidget *) {});
}

// The same sums in a lean statement, read whole; its time in seconds.
double lerPisoProdutosVendidos()
{
    QElapsedTimer relogio;
    relogio.start();
    lerTudo(u"SELECT I.ID_PRODUTO, SUM(I.VL_VENDA), SUM(I.NR_QUANTIDADE) FROM OVN_VENDAS V "
            "JOIN OVN_VENDAS_PRODUTOS I ON I.ID_VENDA = V.ID_VENDA "
            "WHERE V.DT_VENDA >= :INICIO AND V.DT_VENDA < :FIM AND V.TP_SITUACAO <> 'C' GROUP BY I.ID_PRODUTO"_s,
            {{u"INICIO"_s, inicioMes().startOfDay()}, {u"FIM"_s, fimMes().addDays(1).startOfDay()}});
    return segundos(relogio);
}

void BM_PisoProdutosVendidos(benchmark::State &state)
{
    lojaCom(state);
    for (auto _ : state)
        state.SetIterationTime(lerPisoProdutosVendidos());
}

// The window's own statement (the summary by code of the month), read
// whole, alternated with the lean statement so that both meet the machine
// alike: a ratio of two runs a few seconds apart swings with a shared
// machine's speed. The lean statement's mean goes in the counter "piso_ms",
// the row's floor.
void BM_ConsultaProdutosVendidos(benchmark::State &state)
{
    Loja &l = lojaCom(state);
    FiltroVendasProdutos filtro;
    filtro.inicio = inicioMes();
    filtro.fim = fimMes();
    double piso = 0;
    int vez = 0;
    for (auto _ : state) {
        // Each first every other time, so neither gains by the other's
        // pages read just before.
        if (vez % 2 == 0)
            piso += lerPisoProdutosVendidos();
        QElapsedTimer relogio;
        relogio.start();
        Query consulta(l.conexao());
        SqlVendasProdutos(filtro).Aplicar(consulta);
        consulta.Open();
        consulta.Last();
        benchmark::DoNotOptimize(consulta.RecordCount());
        state.SetIterationTime(segundos(relogio));
        if (vez++ % 2 == 1)
            piso += lerPisoProdutosVendidos();
    }
    state.counters["piso_ms"] = vez ? piso / vez * 1e3 : 0;
}

void filtroClasseVendidos(QWidget *janela)
{
    auto *movimentacao = qobject_cast<TrelMovimentacaoProdutos *>(janela);
    movimentacao->classe->chkTodos->setChecked(false);
    movimentacao->classe->edtCombo->SetKeyValue(1);
    movimentacao->edtDataEstoque->SetDate(TDateTime::fromQDate(fimMes()));
}

void BM_MovimentacaoProdutos(benchmark::State &state)
{
    relatorio(state, u"mnuRelMovimentacaoProdutos"_s, filtroClasseVendidos);
}

// Its own statements: the sheet's rows as the data layer computes them.
void BM_PisoMovimentacaoProdutos(benchmark::State &state)
{
    Loja &l = lojaCom(state);
    FiltroMovimentacaoProdutos filtro;
    filtro.inicio = inicioMes();
    filtro.fim = fimMes();
    filtro.dataEstoque = fimMes();
    filtro.classes = QVariantList{1};
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        benchmark::DoNotOptimize(CalcularMovimentacaoProdutos(l.conexao(), filtro, [](const QString &) {}).size());
        state.SetIterationTime(segundos(relogio));
    }
}

// ---- the summary --------------------------------------------------------------

struct Linha {
    const char *trabalho;
    std::string medida, piso;
    double alvo; // ms; 0: only the ratio counts
    double razaoMaxima;
};

void resumo(const TimesReporter::Times &tempos)
{
    const std::vector<Linha> linhas{
        {"abrir a janela de vendas", "BM_AbrirVendas", "BM_PisoAbrirVendas", 300, 0},
        {"abrir a janela de produtos", "BM_AbrirProdutos", "BM_PisoAbrirProdutos", 300, 0},
        {"um item pelo código", "BM_LancarItem", "BM_PisoLancarItem", 2, 0},
        {"confirmar 50 itens", "BM_ConfirmarVenda/itens:50", "BM_PisoConfirmarVenda/itens:50", 100, 0},
        {"confirmar 100 itens", "BM_ConfirmarVenda/itens:100", "BM_PisoConfirmarVenda/itens:100", 100, 0},
        {"vendas de um cliente", "BM_SelecionarCliente", "BM_PisoSelecionarCliente", 20, 0},
        {"Produtos Vendidos: a consulta", "BM_ConsultaProdutosVendidos", "BM_ConsultaProdutosVendidos#piso_ms", 0,
         1.2},
        {"Produtos Vendidos de um mês", "BM_ProdutosVendidos", "BM_PisoProdutosVendidos", 100, 0},
        {"Movimentação de Produtos", "BM_MovimentacaoProdutos", "BM_PisoMovimentacaoProdutos", 100, 1.2},
    };
    // A benchmark's time, or with "#counter" one of its counters.
    auto tempo = [&](const std::string &medida, int vendas) -> double {
        // The names carry the sales first: BM_X/vendas:N[/itens:M]/iterations:I/repeats:R/manual_time.
        const auto cerquilha = medida.find('#');
        const std::string nome = medida.substr(0, cerquilha);
        const std::string contador = cerquilha == std::string::npos ? std::string() : medida.substr(cerquilha);
        const auto barra = nome.find('/');
        const std::string base = nome.substr(0, barra);
        const std::string resto = barra == std::string::npos ? std::string() : nome.substr(barra);
        const std::string prefixo = base + "/vendas:" + std::to_string(vendas) + resto + "/";
        for (const auto &[chave, valor] : tempos) {
            const auto marca = chave.find('#');
            const std::string contadorDaChave = marca == std::string::npos ? std::string() : chave.substr(marca);
            if (chave.rfind(prefixo, 0) == 0 && contadorDaChave == contador)
                return valor; // in the unit of the benchmark: ms
        }
        return -1;
    };
    std::printf("\n%-30s %8s %10s %10s %8s %8s %6s\n", "trabalho", "vendas", "tempo(ms)", "piso(ms)", "razão",
                "alvo", "ok");
    for (const Linha &linha : linhas) {
        double anterior = -1, pisoAnterior = -1;
        for (int vendas : {20000, 200000}) {
            const double t = tempo(linha.medida, vendas);
            const double p = tempo(linha.piso, vendas);
            if (t < 0)
                continue;
            const double razao = p > 0 ? t / p : 0;
            const bool ok = (linha.alvo > 0 && t <= linha.alvo) || (linha.razaoMaxima > 0 && razao <= linha.razaoMaxima);
            std::printf("%-30s %8d %10.3f %10.3f %8.2f %8.0f %6s\n", linha.trabalho, vendas, t, p, razao, linha.alvo,
                        ok ? "sim" : "NÃO");
            // The floor's own growth beside: where the statements the work
            // needs grew alike, the engine or the machine grew, not what the
            // program adds to them.
            if (anterior > 0)
                std::printf("%-30s crescimento 20 000 -> 200 000 vendas: %.2fx (piso %.2fx) %s\n", linha.trabalho,
                            t / anterior, pisoAnterior > 0 && p > 0 ? p / pisoAnterior : 0.0,
                            t / anterior <= 1.5 ? "" : "(acima de 1,5x)");
            anterior = t;
            pisoAnterior = p;
        }
    }
}

// Every row runs five times over and counts by its median (TimesReporter.h):
// on a shared machine a load spike in one repetition, of a row or of its
// floor, would otherwise decide a ratio or a growth.
constexpr int Repeticoes = 5;

benchmark::internal::Benchmark *repetido(benchmark::internal::Benchmark *b)
{
    return b->Repetitions(Repeticoes)->DisplayAggregatesOnly(true);
}

void registrar(int vendas)
{
    auto comVendasArg = [vendas](benchmark::internal::Benchmark *b) {
        return repetido(b->ArgName("vendas")->Arg(vendas)->UseManualTime()->Unit(benchmark::kMillisecond));
    };
    comVendasArg(benchmark::RegisterBenchmark("BM_AbrirVendas", BM_AbrirVendas))->Iterations(5);
    comVendasArg(benchmark::RegisterBenchmark("BM_PisoAbrirVendas", BM_PisoAbrirVendas))->Iterations(3);
    comVendasArg(benchmark::RegisterBenchmark("BM_AbrirProdutos", [](benchmark::State &state) {
        abrirMedindo(state, u"mnuCadProdutos"_s);
    }))->Iterations(5);
    // Its first 200 rows.
    comVendasArg(benchmark::RegisterBenchmark("BM_PisoAbrirProdutos", [](benchmark::State &state) {
        Loja &l = lojaCom(state);
        for (auto _ : state) {
            QElapsedTimer relogio;
            relogio.start();
            Query produtos(l.conexao());
            produtos.SetSQL(u"SELECT * FROM OVN_PRODUTOS WHERE TP_SITUACAO ='A' "_s);
            produtos.Open();
            state.SetIterationTime(segundos(relogio));
        }
    }))->Iterations(20);
    comVendasArg(benchmark::RegisterBenchmark("BM_LancarItem", BM_LancarItem))->Iterations(2 * ItensVendaLonga);
    comVendasArg(benchmark::RegisterBenchmark("BM_PisoLancarItem", BM_PisoLancarItem))->Iterations(ItensVendaLonga);
    for (int itens : {50, 100}) {
        using Funcao = void (*)(benchmark::State &);
        for (auto [nome, funcao] : {std::pair<const char *, Funcao>{"BM_ConfirmarVenda", BM_ConfirmarVenda},
                                    std::pair<const char *, Funcao>{"BM_PisoConfirmarVenda", BM_PisoConfirmarVenda}})
            repetido(benchmark::RegisterBenchmark(nome, funcao))
                ->ArgNames({"vendas", "itens"})
                ->Args({vendas, itens})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(4);
    }
    comVendasArg(benchmark::RegisterBenchmark("BM_SelecionarCliente", BM_SelecionarCliente))->Iterations(20);
    comVendasArg(benchmark::RegisterBenchmark("BM_PisoSelecionarCliente", BM_PisoSelecionarCliente))->Iterations(20);
    comVendasArg(benchmark::RegisterBenchmark("BM_ProdutosVendidos", BM_ProdutosVendidos))->Iterations(3);
    comVendasArg(benchmark::RegisterBenchmark("BM_ConsultaProdutosVendidos", BM_ConsultaProdutosVendidos))
        ->Iterations(10);
    comVendasArg(benchmark::RegisterBenchmark("BM_PisoProdutosVendidos", BM_PisoProdutosVendidos))->Iterations(10);
    comVendasArg(benchmark::RegisterBenchmark("BM_MovimentacaoProdutos", BM_MovimentacaoProdutos))->Iterations(3);
    comVendasArg(benchmark::RegisterBenchmark("BM_PisoMovimentacaoProdutos", BM_PisoMovimentacaoProdutos))
        ->Iterations(3);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    OvaniApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    loja_ = std::make_unique<Loja>(20000);
    for (int vendas : {20000, 200000})
        registrar(vendas);
    TimesReporter relator(resumo);
    benchmark::RunSpecifiedBenchmarks(&relator);
    loja_.reset();
    benchmark::Shutdown();
    return 0;
}
