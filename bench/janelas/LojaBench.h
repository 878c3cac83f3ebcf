#pragma once

// A shop's database and the program over it, for the window benchmarks:
// 50 000 products (the first 1 000 in the class the shop sells, the others
// in a second class), 20 000 active clients, and past sales of 3 items each,
// 5 000 a month, loaded from the newest month back, so that a month's sales
// and every client's latest sales stay what they were while the history
// grows. The program starts as it starts for a user (its start routine, with
// the hooks it installs), the administrator logs in, and the windows open
// through the main window's entries.

#include "AmbienteProgramaBench.h"

#include "app/OvaniApplication.h"
#include "app/Program.h"
#include "app/TraducoesQt.h"
#include "app/ufrmLogin.h"
#include "app/ufrmOvani.h"
#include "core/ExcecoesNaoTratadas.h"
#include "core/JanelasModaisTestSupport.h"
#include "core/udtmSistema.h"
#include "platform/base/SingleInstanceGuard.h"
#include "platform/db/Script.h"
#include "platform/ui/DialogService.h"
#include "support/DialogosRelatados.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace loja {

constexpr int Produtos = 50000;
constexpr int ProdutosVendidos = 1000;
constexpr int Clientes = 20000;
constexpr int ItensPorVenda = 3;
constexpr int VendasPorMes = 5000;
// The newest month of the history: the month the reports read.
inline QDate UltimoMes() { return QDate(2025, 12, 1); }

// Answers every question Yes and keeps what was shown, so a benchmark can
// tell a refused step from a done one.
class DialogosBench : public DialogosRelatados {
public:
    DialogosBench() : DialogosRelatados(false) {}
    Button Message(Kind, const QString &text, Buttons buttons, const QString &) override
    {
        if (buttons & Yes)
            return Yes;
        ultima = text;
        ++mensagens;
        return Ok;
    }

    QString ultima;
    int mensagens = 0;
};

inline void executar(Connection &conexao, const QString &sql)
{
    Script comando(conexao);
    comando.SetStatements({sql});
    comando.Execute();
}

// The registrations: series, stock place, settings, classes, products and
// clients.
inline void carregarCadastros(Connection &conexao)
{
    for (const char *sql :
         {"INSERT INTO OVN_SERIES (ID_SERIE, CD_SERIE, TP_NFE, TP_SITUACAO) VALUES (1, '1', 'N', 'A')",
          "INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO, TP_SITUACAO) VALUES (1, 'LOJA', 'A')",
          "INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (1, 'VENDIDOS')",
          "INSERT INTO OVN_CLASSES (ID_CLASSE, TX_DESCRICAO) VALUES (2, 'OUTROS')",
          "UPDATE OR INSERT INTO OVN_CONFIGURACAO (ID_CONFIGURACAO, TX_TABELA_A, TP_TABELA, ID_ESTOQUE_VENDA) "
          "VALUES (1, 'VAREJO', 'A', 1) MATCHING (ID_CONFIGURACAO)"})
        executar(conexao, QString::fromLatin1(sql));
    executar(conexao, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, VL_VENDA_A, VL_CUSTO, "
        "TX_UNIDADE_ESTOQUE, TP_SITUACAO, NR_PESO_BRUTO, ID_CLASSE) VALUES (:I, LPAD(:I, 6, '0'), "
        "'789' || LPAD(:I, 10, '0'), 'PRODUTO ' || :I, 1 + MOD(:I, 97), 1, 'UN', 'A', 0.5, "
        "IIF(:I <= %2, 1, 2)); I = I + 1; END END")
                          .arg(Produtos)
                          .arg(ProdutosVendidos));
    executar(conexao, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_CIDADE, TP_SITUACAO) VALUES (:I, "
        "LPAD(:I, 5, '0'), 'CLIENTE ' || LPAD(:I, 5, '0'), 'CIDADE ' || MOD(:I, 50), 'A'); I = I + 1; END END")
                          .arg(Clientes));
    // The stock counted the day before the newest month, processed: the
    // stock at a date starts from it.
    executar(conexao, QStringLiteral("INSERT INTO OVN_INVENTARIO (ID_INVENTARIO, CD_INVENTARIO, DT_INVENTARIO, "
                                     "TP_SITUACAO, ID_ESTOQUE) VALUES (1, '00001', '%1', 'P', 1)")
                          .arg(UltimoMes().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))));
    executar(conexao, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO OVN_INVENTARIO_PRODUTOS (ID_ITEM, ID_INVENTARIO, ID_PRODUTO, NR_CONTAGEM) VALUES (:I, 1, :I, 500); "
        "I = I + 1; END END")
                          .arg(ProdutosVendidos));
}

// Past sales `de` to `ate` (1-based; sale 1 is the newest): VendasPorMes a
// month, from UltimoMes back; products spread over the ones sold. The
// newest Clientes sales are one per client; the older ones belong to the
// first half of the clients (the regulars), so a client of the second half
// has the same sales whatever the history's length.
inline void carregarVendas(Connection &conexao, int de, int ate)
{
    executar(conexao, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE D DATE; DECLARE J INTEGER; BEGIN "
        "WHILE (I <= %2) DO BEGIN "
        "D = DATEADD(-((:I - 1) / %3) MONTH TO CAST('%4' AS DATE)) + MOD(:I, 28); "
        "INSERT INTO OVN_VENDAS (ID_VENDA, ID_SERIE, CD_VENDA, TP_SITUACAO, DT_VENDA, ID_CLIENTE, ID_ESTOQUE, "
        "TP_TABELA, VL_SUBTOTAL, VL_TOTAL, VL_VENDA) VALUES (1000000 + :I, 1, LPAD(1000000 - :I, 7, '0'), 'E', :D, "
        "IIF(:I <= %5, 1 + MOD(:I * 7, %5), 1 + MOD(:I, %5 / 2)), 1, 'A', 30, 30, 30); "
        "J = 1; WHILE (J <= %6) DO BEGIN "
        "INSERT INTO OVN_VENDAS_PRODUTOS (ID_ITEM, ID_VENDA, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO, VL_SUBTOTAL, "
        "VL_TOTAL, VL_VENDA) VALUES (10000000 + :I * 10 + :J, 1000000 + :I, 1 + MOD(:I * 7 + :J * 131, %7), 1, 10, "
        "10, 10, 10); J = J + 1; END "
        "I = I + 1; END END")
                          .arg(de)
                          .arg(ate)
                          .arg(VendasPorMes)
                          .arg(UltimoMes().toString(QStringLiteral("yyyy-MM-dd")))
                          .arg(Clientes)
                          .arg(ItensPorVenda)
                          .arg(ProdutosVendidos));
}

// Runs `acao` once on the next modal window, as soon as it is the active
// window (looked for at every turn of the event loop, so the wait adds
// nothing to what is measured).
class AoAbrir {
public:
    explicit AoAbrir(std::function<void(QWidget *)> acao)
        : m_acao(std::move(acao)), m_anterior(QApplication::activeModalWidget())
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *janela = QApplication::activeModalWidget();
            if (!janela || janela == m_anterior || !janela->isActiveWindow())
                return;
            m_timer.stop();
            m_acao(janela);
        });
        m_timer.start(0);
    }

private:
    std::function<void(QWidget *)> m_acao;
    QPointer<QWidget> m_anterior; // the window that was there: not the new one
    QTimer m_timer;
};

// The program started over the shop's database, its administrator logged
// in; the past sales grow on request.
class Loja {
public:
    // The shop with its first `vendas` past sales when the program starts.
    explicit Loja(int vendas)
    {
        const QString arquivo = PrepararPastasPrograma(m_pasta);
        {
            Connection conexao;
            CriarBancoPrograma(arquivo, QStringLiteral(OVANI_SCHEMA_DIR), conexao);
            carregarCadastros(conexao);
            carregarVendas(conexao, 1, vendas);
            m_vendas = vendas;
            conexao.Disconnect();
        }
        EscreverSistemaIni(m_pasta, arquivo);
        auto dialogos = std::make_unique<DialogosBench>();
        m_dialogos = dialogos.get();
        SetDialogService(std::move(dialogos));
        // What the program's entry installs before it starts.
        InstalarTraducoesQt(QCoreApplication::instance());
        InstalarRegistroExcecoes();
        m_guarda = std::make_unique<SingleInstanceGuard>(QStringLiteral("ovani-bench-janelas"));
        m_programa = IniciarPrograma(*m_guarda, {QStringLiteral("ovani")});
        dtmSistema()->GravarOcultarNotas(true);
        principal().show();
        RespostasModais login({[](QWidget *janela) {
            auto *dialogo = qobject_cast<TfrmLogin *>(janela);
            if (!dialogo)
                return;
            dialogo->edtNome->setText(QStringLiteral("LZJZLJ"));
            dialogo->edtSenha->setText(QStringLiteral("LZJZLJ"));
            ClicarDepois(dialogo->btnOK);
        }});
        principal().tmrLoginTimer();
    }
    ~Loja()
    {
        m_programa.reset();
        m_guarda.reset();
    }

    TfrmOvani &principal() const { return *m_programa->janelaPrincipal(); }
    DialogosBench &dialogos() const { return *m_dialogos; }
    Connection &conexao() const { return dtmSistema()->IBODatabase; }
    int vendas() const { return m_vendas; }

    // Past sales up to `total`.
    void vendasAte(int total)
    {
        if (total <= m_vendas)
            return;
        carregarVendas(conexao(), m_vendas + 1, total);
        m_vendas = total;
    }

    // Opens the window of a main-window entry as a click on it does, and
    // runs `acao` once the window is the active one; `acao` closes it. The
    // time from the click to the first screen of the window (painted) goes
    // to `abertura`.
    bool abrir(const QString &entrada, const std::function<void(QWidget *janela)> &acao, double *abertura = nullptr)
    {
        QAction *item = principal().Item(entrada);
        if (!item || !item->isEnabled())
            return false;
        bool aberta = false;
        QElapsedTimer relogio;
        AoAbrir quando([&](QWidget *janela) {
            janela->grab();
            if (abertura)
                *abertura = relogio.nsecsElapsed() / 1e9;
            aberta = true;
            acao(janela);
            if (janela->isVisible())
                janela->close();
        });
        relogio.start();
        item->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return aberta;
    }

private:
    QTemporaryDir m_pasta;
    DialogosBench *m_dialogos = nullptr;
    std::unique_ptr<SingleInstanceGuard> m_guarda;
    std::unique_ptr<ObjetosPrograma> m_programa;
    int m_vendas = 0;
};

} // namespace loja
