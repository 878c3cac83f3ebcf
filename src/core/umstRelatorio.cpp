// The base of the report windows: filter grid, "Visualizar", the
// configuration pipeline and a run that can be stopped but not closed under.

#include "core/umstRelatorio.h"

#include "core/udtmSistema.h"
#include "platform/db/Dataset.h"
#include "platform/base/Exception.h"
#include "platform/report/Report.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/StatusBar.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

// The pipeline is built with the two standard fields; its callback reads m_textos at print time,
// so texts set with DefinirTexto before Visualizar are the ones printed.
TmstRelatorio::TmstRelatorio(const QString &name, const QString &titulo, QWidget *parent)
    : TmstMaster(name, parent),
      pplConfiguracao({QStringLiteral("TX_TITULO"), QStringLiteral("TX_PERIODO")},
                      [this](const QString &campo) { return pplConfiguracaoGetFieldValue(campo); })
{
    setWindowTitle(titulo);
    auto *coluna = new QVBoxLayout(ClientArea());
    m_grade = new QGridLayout;
    m_grade->setSpacing(6);
    coluna->addLayout(m_grade);
    coluna->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), ClientArea());
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    botoes->addWidget(btnVisualizar);
    coluna->addLayout(botoes);
    // The click goes through Executar, so the re-entry guard, the stop request and the error
    // handling of RunEvent all apply to the button.
    OnClick(btnVisualizar, [this] { Executar(); });
}

TmstRelatorio::~TmstRelatorio() = default;

bool TmstRelatorio::Executar()
{
    // A second run is refused while one is in progress, for instance a call arriving during
    // Passo's processEvents.
    if (m_executando)
        return false;
    // The rollback puts m_executando back to false on every exit from Executar, including an
    // exception leaving RunEvent.
    QScopedValueRollback executando(m_executando, true);
    m_parar = false;
    // An invalid timer makes the run's first Passo turn the message loop at once.
    m_ultimoPasso.invalidate();
    m_statusPasso = QString();
    stbStatus->SetSimpleText(QString());
    btnVisualizar->setEnabled(false);
    // The button stays disabled for the whole run, so a click processed inside Passo cannot reach
    // Executar; RunEvent's result is what Executar returns.
    const bool terminou = RunEvent([this] { btnVisualizarClick(); });
    btnVisualizar->setEnabled(true);
    return terminou;
}

QVariant TmstRelatorio::pplConfiguracaoGetFieldValue(const QString &fieldName) const
{
    // Keys are stored upper-case, so the lookup ignores case: a field "tx_titulo" finds the text
    // set for "TX_Titulo". An unknown name gives a null QVariant.
    const auto texto = m_textos.constFind(fieldName.toUpper());
    return texto == m_textos.cend() ? QVariant() : QVariant(*texto);
}

void TmstRelatorio::DefinirTexto(const QString &campo, const QString &texto)
{
    m_textos.insert(campo.toUpper(), texto);
}

void TmstRelatorio::DeclararTextos(const QStringList &extras)
{
    // The whole field list is replaced, so a second call keeps only its own extras besides the two
    // standard fields.
    pplConfiguracao.setFields(QStringList{QStringLiteral("TX_TITULO"), QStringLiteral("TX_PERIODO")} + extras);
}

void TmstRelatorio::FormCloseQuery(bool &canClose)
{
    // Closing during a run becomes a stop request; once the run has ended, a later close goes
    // through.
    if (m_executando) {
        m_parar = true;
        canClose = false;
    }
}

void TmstRelatorio::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (m_executando && key == Qt::Key_Escape) {
        m_parar = true;
        // Zeroing the key keeps the base handler from closing the window on this Esc.
        key = 0;
        return;
    }
    TmstMaster::FormKeyDown(key, modifiers);
}

void TmstRelatorio::Colocar(QWidget *grupo, int linha, int coluna, int linhas, int colunas)
{
    m_grade->addWidget(grupo, linha, coluna, linhas, colunas);
}

void TmstRelatorio::LigarConfiguracao(Report &relatorio)
{
    relatorio.setPipeline(PipelineConfiguracao, &pplConfiguracao);
}

void TmstRelatorio::Visualizar(Report &relatorio)
{
    LigarConfiguracao(relatorio);
    dtmSistema()->VisualizarRelatorio(relatorio);
}

void TmstRelatorio::Visualizar(Report &relatorio, Dataset &dados)
{
    dados.Open();
    struct Fechar {
        Dataset &dados;
        // The destructor closes the query on any exit from Visualizar, whether it returns or
        // throws.
        ~Fechar() { dados.Close(); }
    } fechar{dados};
    Visualizar(relatorio);
}

void TmstRelatorio::VisualizarEmbutido(Report &relatorio)
{
    LigarConfiguracao(relatorio);
    dtmSistema()->VisualizarRelatorioEmbutido(relatorio);
}

void TmstRelatorio::Passo(const QString &status)
{
    m_statusPasso = status;
    Passo();
}

void TmstRelatorio::Passo()
{
    // The message loop at the run's first step and then every few
    // milliseconds: a click is answered as soon as a user can tell, and a
    // loop of a thousand short steps does not pay for a thousand turns.
    if (!m_ultimoPasso.isValid() || m_ultimoPasso.hasExpired(IntervaloPassos)) {
        // A null status means nothing new since the last turn; an empty but non-null status still
        // clears the bar. std::exchange leaves the member null again.
        if (!m_statusPasso.isNull())
            stbStatus->SetSimpleText(std::exchange(m_statusPasso, QString()));
        QCoreApplication::processEvents();
        m_ultimoPasso.start();
    }
    // The stop flag is checked at every step, not only at turns of the message loop, so a stop
    // asked during processEvents ends the run in this same call.
    if (m_parar) {
        stbStatus->SetSimpleText(QStringLiteral("Relatório interrompido."));
        Abort();
    }
}
