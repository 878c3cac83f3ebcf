/*
 * Runs the credit-limit refresh of clients from a button, showing progress in the status bar and
 * listing criticisms in memCriticas. btnIniciarClick calls AtualizarLimitesClientes with a
 * callback that shows progress, pumps events and returns false once m_parar is set. FormCloseQuery
 * and FormKeyDown set m_parar only while m_executando is true.
 */
#include "forms/movements/umovLimites.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/LimitesCredito.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/StatusBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TmovLimites::TmovLimites(QWidget *owner) : TmstMaster(u"movLimites"_s, owner)
{
    setWindowTitle(u"Atualizar Limites"_s);
    QWidget *area = ClientArea();
    auto *coluna = new QVBoxLayout(area);
    memCriticas = new QPlainTextEdit(area);
    memCriticas->setObjectName(u"memCriticas"_s);
    memCriticas->setReadOnly(true);
    coluna->addWidget(Rotulo(u"Críticas:"_s, memCriticas));
    coluna->addWidget(memCriticas, 1);
    btnIniciar = NovoBotao(area, u"btnIniciar"_s, u"Iniciar Atualização"_s);
    OnClick(btnIniciar, [this] { btnIniciarClick(); });
    coluna->addLayout(LinhaBotoes({btnIniciar}));
    resize(520, 420);
}

void TmovLimites::btnIniciarClick()
{
    // processEvents inside the callback can deliver another click; this guard stops a nested run.
    if (m_executando)
        return;
    // The rollback puts m_executando back to false on every exit, exceptions included.
    QScopedValueRollback executando(m_executando, true);
    // m_parar is reset so that a stop asked of an earlier run does not end this one at once.
    m_parar = false;
    stbStatus->setStyleSheet(QString());
    btnIniciar->setEnabled(false);
    // Reabilitar re-enables the button in its destructor, so every return path and any exception
    // leave it enabled.
    struct Reabilitar {
        QPushButton *botao;
        ~Reabilitar() { botao->setEnabled(true); }
    } reabilitar{btnIniciar};

    const ResultadoLimites resultado =
        AtualizarLimitesClientes(*dtmOvani(), dtmQuistavell()->tblClientes, [this](int posicao, int total) {
            stbStatus->SetSimpleText(TextoProgressoLimites(posicao, total));
            QCoreApplication::processEvents();
            return !m_parar;
        });
    // After an interruption the criticisms are not listed and the status shows the stop.
    if (!resultado.concluida) {
        stbStatus->SetSimpleText(u"Atualização interrompida: nenhum cliente foi alterado."_s);
        return;
    }
    // The criticisms are appended to what the memo already holds; it is not cleared between runs.
    for (const QString &critica : resultado.criticas)
        memCriticas->appendPlainText(critica);
    stbStatus->setStyleSheet(u"color: navy; font-weight: bold;"_s);
    stbStatus->SetSimpleText(u"Atualização do Limite de Crédito de Clientes Realizada com Sucesso!!!"_s);
}

void TmovLimites::FormCloseQuery(bool &canClose)
{
    if (m_executando) {
        m_parar = true;
        canClose = false;
    }
}

void TmovLimites::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (m_executando && key == Qt::Key_Escape) {
        m_parar = true;
        // Esc is zeroed so that TmstMaster::FormKeyDown never handles it during a run.
        key = 0;
        return;
    }
    TmstMaster::FormKeyDown(key, modifiers);
}
