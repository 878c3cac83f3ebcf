#pragma once

#include "core/SistemaTestSupport.h"
#include "platform/report/ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportTablePipeline.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs `acao` on the next modal window of type T once it shows and is
// ready (each 10 ms it looks again), and says whether one came. Nothing
// waits inside the look, so the window goes on with its own work between.
template <class T>
class AoAbrirModal {
public:
    explicit AoAbrirModal(std::function<void(T &janela)> acao,
                          std::function<bool(T &janela)> pronta = [](T &) { return true; })
        : m_acao(std::move(acao)), m_pronta(std::move(pronta))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *janela = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!janela || m_aberta || !m_pronta(*janela))
                return;
            m_aberta = true;
            m_timer.stop();
            m_acao(*janela);
        });
        m_timer.start(10);
    }
    bool aberta() const { return m_aberta; }

private:
    QTimer m_timer;
    std::function<void(T &)> m_acao;
    std::function<bool(T &)> m_pronta;
    bool m_aberta = false;
};

// The report windows on a fresh database: a products list as the report
// windows build them, over 100 products (three pages), and the user's own
// temporary folder.
class JanelasRelatorioTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        // After the database: the test databases' template lives in the
        // process's own temporary folder.
        m_envTemporaria.emplace("TMPDIR", m_temporaria.path().toUtf8());
        m_produtos = std::make_unique<ReportTablePipeline>(QStringList{"CD_PRODUTO", "TX_DESCRICAO", "VL_VENDA"});
        for (int i = 1; i <= 100; ++i)
            m_produtos->appendRow({QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("Produto %1").arg(i),
                                   QVariant::fromValue(Currency::fromRaw(i * 10500))});
    }

    // "Relação de Produtos": the company and the program at the top, the
    // title, the column captions; one line per product; the print date and
    // "Página n de m" at the bottom; the total at the end.
    void montar(Report &relatorio, const QString &titulo = QStringLiteral("Relação de Produtos"))
    {
        relatorio.name = QStringLiteral("Relação de Produtos");
        relatorio.layout.page = ReportPageSetup::a4Portrait(6);
        relatorio.layout.body->pipeline = QStringLiteral("Produtos");
        auto &cabecalho = relatorio.layout.addPageHeader("bndCabecalho", 26);
        cabecalho.add<ReportItemDataText>("dbtEmpresa", {0, 0, 130, 6})
            .bind(TdtmSistema::PipelineEmpresa, "TX_NOME")
            .font = ReportFont("Arial", 12, true);
        auto &sistema = cabecalho.add<ReportItemDataText>("dbtSistema", {130, 0, 68, 5});
        sistema.bind(TdtmSistema::PipelineSistema, "TX_SISTEMA");
        sistema.hAlign = ReportHAlign::Right;
        auto &rotulo = cabecalho.add<ReportItemLabel>("lblTitulo", {0, 8, 198, 8});
        rotulo.caption = titulo;
        rotulo.font = ReportFont("Arial", 14, true);
        rotulo.hAlign = ReportHAlign::Center;
        const struct {
            const char *nome;
            const char *texto;
            double x, largura;
            ReportHAlign alinhamento;
        } colunas[] = {{"lblCodigo", "Código", 0, 25, ReportHAlign::Left},
                       {"lblDescricao", "Descrição", 27, 120, ReportHAlign::Left},
                       {"lblPreco", "Preço", 150, 48, ReportHAlign::Right}};
        for (const auto &coluna : colunas) {
            auto &legenda = cabecalho.add<ReportItemLabel>(coluna.nome, {coluna.x, 19, coluna.largura, 5});
            legenda.caption = QString::fromUtf8(coluna.texto);
            legenda.font.bold = true;
            legenda.hAlign = coluna.alinhamento;
        }
        cabecalho.add<ReportItemLine>("linCabecalho", {0, 25, 198, 0});
        auto &detalhe = relatorio.layout.body->addDetail("bndDetalhe", 5);
        detalhe.add<ReportItemDataText>("dbtCodigo", {0, 0, 25, 5}).bind("", "CD_PRODUTO");
        detalhe.add<ReportItemDataText>("dbtDescricao", {27, 0, 120, 5}).bind("", "TX_DESCRICAO");
        auto &preco = detalhe.add<ReportItemDataText>("dbtPreco", {150, 0, 48, 5});
        preco.bind("", "VL_VENDA");
        preco.mask = "#,0.00;-#,0.00";
        preco.hAlign = ReportHAlign::Right;
        auto &sumario = relatorio.layout.body->addSummary("bndSumario", 8);
        sumario.add<ReportItemLine>("linSumario", {0, 1, 198, 0});
        sumario.add<ReportItemLabel>("lblTotal", {0, 2, 60, 5}).caption = "Total Geral";
        addSum(sumario, "sumPreco", "VL_VENDA", 150).hAlign = ReportHAlign::Right;
        sumario.items.back()->rect = {150, 2, 48, 5};
        auto &rodape = relatorio.layout.addPageFooter("bndRodape", 8);
        auto &data = rodape.add<ReportItemSystemField>("sysData", {0, 2, 60, 5});
        data.kind = ReportItemSystemField::Kind::DateTime;
        auto &pagina = rodape.add<ReportItemSystemField>("sysPagina", {120, 2, 78, 5});
        pagina.kind = ReportItemSystemField::Kind::PageSet;
        pagina.hAlign = ReportHAlign::Right;
        relatorio.setPipeline("Produtos", m_produtos.get());
        relatorio.printDateTime = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 31), QTime(14, 30)));
    }

    QString pastaTemporaria() const { return m_temporaria.path(); }

    std::unique_ptr<ReportTablePipeline> m_produtos;

private:
    TempDir m_temporaria;
    std::optional<ScopedEnvironmentVariable> m_envTemporaria;
};
