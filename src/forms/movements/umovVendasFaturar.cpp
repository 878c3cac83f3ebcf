/*
 * Runs one billing dialog described by a Tipo. The Tipo's selecionar fills the document query, and
 * its faturar and remover act on the key of the current row. After a removal, or after a billing
 * not set to close the dialog, the list is selected again so the handled document drops out.
 * Typing a code and leaving the box locates that document and bills it through the same button
 * handler.
 */
#include "forms/movements/umovVendasFaturar.h"

#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "data/vendas/FaturamentoVenda.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/FocusTracker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The Tipo is copied, so its functions stay valid for the dialog's life; the query runs on the
// system database and is owned here.
TmovVendasFaturar::TmovVendasFaturar(const Tipo &tipo, QWidget *owner)
    : TmstMaster(tipo.nome, owner), m_tipo(tipo), m_documentos(std::make_unique<Query>(dtmSistema()->IBODatabase))
{
    setWindowTitle(tipo.titulo);
    // The query is filled before the grid is built on it, so Vazio is already meaningful once the
    // constructor returns.
    m_tipo.selecionar(*m_documentos);
    QWidget *area = ClientArea();
    auto *pagina = new QVBoxLayout(area);
    grdDocumentos = NovaGrade(area, u"grdDocumentos"_s, m_documentos.get());
    grdDocumentos->SetColumns(tipo.colunas);
    grdDocumentos->SetReadOnly(true);
    pagina->addWidget(grdDocumentos, 1);
    edtCodigo = new QLineEdit(area);
    edtCodigo->setObjectName(u"edtCodigo"_s);
    btnFaturar = NovoBotao(area, u"btnFaturar"_s, tipo.textoFaturar);
    btnRemover = NovoBotao(area, u"btnRemover"_s, tipo.textoRemover);
    auto *linha = new QGridLayout;
    LinhaRotulada(linha, 0, {{tipo.rotuloCodigo, edtCodigo}});
    linha->addLayout(LinhaBotoes({btnFaturar, btnRemover}), 0, 2);
    pagina->addLayout(linha);
    connect(btnFaturar, &QPushButton::clicked, this, [this] { RunEvent([this] { btnFaturarClick(); }); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { RunEvent([this] { btnRemoverClick(); }); });
    ControlEvents::Of(edtCodigo).OnExit = [this] { RunEvent([this] { edtCodigoExit(); }); };
    resize(640, 380);
}

TmovVendasFaturar::~TmovVendasFaturar() = default;

bool TmovVendasFaturar::Vazio() const
{
    return m_documentos->IsEmpty();
}

void TmovVendasFaturar::btnFaturarClick()
{
    if (Vazio())
        return;
    const FaturamentoVenda resultado = m_tipo.faturar(m_documentos->FieldByName(m_tipo.campoId).AsInteger());
    // A refusal stops here without reselecting, so the list stays as it was.
    if (!resultado.recusa.isEmpty()) {
        Dialogs().Warning(resultado.recusa);
        return;
    }
    // The listed items did not enter the sale; the billing itself still goes on, with one item per
    // line in the warning.
    if (!resultado.tomadas.isEmpty())
        Dialogs().Warning(u"Estes itens foram faturados ou estão em uso em outra estação e não entraram nesta venda:\r\r"_s
                          + resultado.tomadas.join(u"\r"_s));
    if (resultado.limite)
        Dialogs().Warning(u"O NÚMERO DE ÍTENS ALCANÇOU A QUANTIDADE DE LINHAS DA NOTA FISCAL."_s);
    if (m_tipo.fecharAoFaturar)
        close();
    else
        m_tipo.selecionar(*m_documentos);
}

void TmovVendasFaturar::btnRemoverClick()
{
    if (Vazio())
        return;
    m_tipo.remover(m_documentos->FieldByName(m_tipo.campoId).AsInteger());
    m_tipo.selecionar(*m_documentos);
}

void TmovVendasFaturar::edtCodigoExit()
{
    const QString codigo = edtCodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    // The box is cleared before the lookup, so a failed code is not kept and leaving the box again
    // does nothing.
    edtCodigo->clear();
    if (!m_documentos->Locate(m_tipo.campoCodigo, codigo)) {
        Dialogs().Warning(m_tipo.naoEncontrado);
        FocusRefused(edtCodigo);
        return;
    }
    // Bills the located row; if that closed the dialog, focus is not given back to the box.
    btnFaturarClick();
    if (isVisible())
        edtCodigo->setFocus();
}
