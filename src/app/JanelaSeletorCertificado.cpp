/*
 * Shows the certificates a DFeSeletorCertificado offers in a read-only table, lets the user import
 * a PFX file into it, and returns the choice. SeletorCertificadoQt::Selecionar runs the dialog
 * modally over the window active at the time. OK, Enter in the list and a double-click all go
 * through Escolher, which asks the seletor for the chosen row's answer and accepts only when that
 * answer is non-empty. Preencher rebuilds the rows from the seletor after each import.
 * AjustarColunas sizes the columns, and runs again once the dialog is shown and its width is
 * known.
 */
#include "app/JanelaSeletorCertificado.h"

#include "core/TeclaEnterBotao.h"
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/EFiscalDFeException.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The holder's CNPJ (or the CPF of an e-CPF) as it is written on paper.
QString documentoCertificadoFormatado(const QString &digitos)
{
    // Fourteen digits take the CNPJ mask and eleven the CPF mask; any other length, including
    // empty, is shown unchanged.
    if (digitos.size() == 14)
        return FormatMaskText(QStringLiteral("##.###.###/####-##;0;_"), digitos);
    if (digitos.size() == 11)
        return FormatMaskText(QStringLiteral("###.###.###-##;0;_"), digitos);
    return digitos;
}

QStringList colunasCertificado(const TDadosCertificado &dados, bool vencido)
{
    // The list is created with TotalColunas empty entries, so each column constant indexes a slot
    // directly.
    QStringList colunas(JanelaSeletorCertificado::TotalColunas);
    // When the company name is empty, the holder's name from Titular() is shown instead; the
    // issuer column falls back to Emissor() in the same way.
    colunas[JanelaSeletorCertificado::colEmitidoPara] = dados.RazaoSocial.isEmpty() ? dados.Titular()
                                                                                     : dados.RazaoSocial;
    colunas[JanelaSeletorCertificado::colCNPJ] = documentoCertificadoFormatado(dados.CNPJ);
    colunas[JanelaSeletorCertificado::colEmitidoPor] = dados.Certificadora.isEmpty() ? dados.Emissor()
                                                                                      : dados.Certificadora;
    QString validade = dados.DataVencimento.toString(QStringLiteral("dd/MM/yyyy"));
    if (vencido)
        validade += QStringLiteral(" (vencido)");
    colunas[JanelaSeletorCertificado::colValidade] = validade;
    colunas[JanelaSeletorCertificado::colNumeroSerie] = dados.NumeroSerie;
    return colunas;
}

QWidget *janelaAtivaParaSeletor()
{
    // An open modal dialog comes first, so the selector stacks above it. With no active window the
    // parent is null and the dialog is top-level.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

JanelaSeletorCertificado::JanelaSeletorCertificado(DFeSeletorCertificado &seletor, QWidget *owner)
    : Form(owner),
      lblTexto(new QLabel(seletor.Texto(), this)),
      grdCertificados(new QTableWidget(0, TotalColunas, this)),
      btnImportar(new QPushButton(QStringLiteral("Importar PFX..."), this)),
      btnOK(new QPushButton(QStringLiteral("OK"), this)),
      btnCancelar(new QPushButton(QStringLiteral("Cancelar"), this)),
      m_seletor(seletor)
{
    setObjectName(QStringLiteral("JanelaSeletorCertificado"));
    setWindowTitle(seletor.Titulo());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    grdCertificados->setObjectName(QStringLiteral("grdCertificados"));
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Enter in the list chooses, as OK does.
    btnImportar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    btnOK->setDefault(true);

    grdCertificados->setHorizontalHeaderLabels({QStringLiteral("Emitido para"), QStringLiteral("CNPJ"),
                                                QStringLiteral("Emitido por"), QStringLiteral("Validade"),
                                                QStringLiteral("Número de Série")});
    grdCertificados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCertificados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCertificados->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCertificados->setWordWrap(false);
    grdCertificados->setAlternatingRowColors(true);
    grdCertificados->verticalHeader()->hide();
    grdCertificados->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView *cabecalho = grdCertificados->horizontalHeader();
    cabecalho->setHighlightSections(false);
    cabecalho->setSectionResizeMode(colEmitidoPara, QHeaderView::Stretch);
    cabecalho->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnImportar);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTexto);
    layout->addWidget(grdCertificados, 1);
    layout->addLayout(botoes);
    setTabOrder(grdCertificados, btnImportar);
    setTabOrder(btnImportar, btnOK);
    setTabOrder(btnOK, btnCancelar);
    resize(860, 320);

    OnClick(btnImportar, [this] { btnImportarClick(); });
    OnClick(btnOK, [this] { btnOKClick(); });
    OnClick(btnCancelar, [this] { btnCancelarClick(); });
    connect(grdCertificados, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { RunEvent([this, linha] { Escolher(linha); }); });

    // This preselects the first row; with no certificates, the bounds check in Preencher selects
    // nothing.
    Preencher(0);
}

JanelaSeletorCertificado::~JanelaSeletorCertificado() = default;

void JanelaSeletorCertificado::Preencher(int linha)
{
    const TListaCertificados &lista = m_seletor.Certificados();
    // The time is taken once, so every row is judged against the same instant. A certificate
    // without a valid date is never marked expired.
    const QDateTime agora = QDateTime::currentDateTime();
    const QColor corVencido = palette().color(QPalette::Disabled, QPalette::Text);
    // clearContents deletes the old items before the row count is set to the new list's size.
    grdCertificados->clearContents();
    grdCertificados->setRowCount(lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
        const TDadosCertificado &dados = lista[i];
        const bool vencido = dados.DataVencimento.isValid() && dados.DataVencimento < agora;
        const QStringList colunas = colunasCertificado(dados, vencido);
        for (int coluna = 0; coluna < TotalColunas; ++coluna) {
            auto *item = new QTableWidgetItem(colunas[coluna]);
            // The issuer column's tooltip always shows Emissor(), even when Certificadora is
            // displayed. The other tooltips repeat the cell, so text narrowed by AjustarColunas
            // stays readable.
            item->setToolTip(coluna == colEmitidoPor ? dados.Emissor() : colunas[coluna]);
            if (vencido)
                item->setForeground(corVencido);
            grdCertificados->setItem(i, coluna, item);
        }
    }
    AjustarColunas();
    // An out-of-range row, such as -1, leaves the table without a selection.
    if (linha >= 0 && linha < lista.Count()) {
        grdCertificados->selectRow(linha);
        grdCertificados->scrollToItem(grdCertificados->item(linha, 0));
    }
}

void JanelaSeletorCertificado::AjustarColunas()
{
    // Each column as wide as its longest text, with some room; the holder's
    // takes what is left. When that is less than the holder's own longest
    // text, the widest of the other columns give way, down to their title
    // (the whole text stays in their tooltips).
    constexpr int Folga = 16;
    grdCertificados->resizeColumnsToContents();
    const auto larguraTexto = [](const QFontMetrics &medida, const QString &texto) {
        return medida.horizontalAdvance(texto) + Folga;
    };
    int outras = 0;
    for (int coluna = colCNPJ; coluna < TotalColunas; ++coluna) {
        grdCertificados->setColumnWidth(coluna, grdCertificados->columnWidth(coluna) + Folga);
        outras += grdCertificados->columnWidth(coluna);
    }
    int titular = larguraTexto(grdCertificados->horizontalHeader()->fontMetrics(),
                               grdCertificados->horizontalHeaderItem(colEmitidoPara)->text());
    // This relies on every row having an item in the holder column, as Preencher sets.
    for (int linha = 0; linha < grdCertificados->rowCount(); ++linha)
        titular = std::max(titular, larguraTexto(grdCertificados->fontMetrics(),
                                                 grdCertificados->item(linha, colEmitidoPara)->text()));
    // For example, with the other columns 400 pixels wide, the holder 300 and the viewport 600,
    // the excess is 100. Up to 100 passes then each take one pixel from whichever other column is
    // widest and still above its title's width. The loop ends early when no column is.
    for (int excesso = outras + titular - grdCertificados->viewport()->width(); excesso > 0; --excesso) {
        int maior = -1;
        for (int coluna = colCNPJ; coluna < TotalColunas; ++coluna) {
            const int piso = larguraTexto(grdCertificados->horizontalHeader()->fontMetrics(),
                                          grdCertificados->horizontalHeaderItem(coluna)->text());
            // With equal widths the lowest column index wins, since only a strictly wider column
            // replaces it.
            if (grdCertificados->columnWidth(coluna) > piso
                && (maior < 0 || grdCertificados->columnWidth(coluna) > grdCertificados->columnWidth(maior)))
                maior = coluna;
        }
        if (maior < 0)
            break;
        grdCertificados->setColumnWidth(maior, grdCertificados->columnWidth(maior) - 1);
    }
}

void JanelaSeletorCertificado::FormShow()
{
    // The list's width is known once the window is laid out.
    AjustarColunas();
    // Opened under its opener's hourglass, it shows the arrow.
    Dialogs().ResetBusy();
    grdCertificados->setFocus();
}

void JanelaSeletorCertificado::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    // Escape is consumed (key set to 0) and cancels like the button, clearing the choice.
    if (key == Qt::Key_Escape) {
        key = 0;
        btnCancelarClick();
    } else if (ClicarBotaoComEnter(key)) {
        return;
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && QApplication::focusWidget() == grdCertificados) {
        key = 0;
        btnOKClick();
    } else {
        HandleWindowKeys(QApplication::focusWidget(), key, true, false);
    }
}

void JanelaSeletorCertificado::btnImportarClick()
{
    const QString arquivo = Dialogs().OpenFileName(QStringLiteral("Importar Certificado Digital"),
                                                   QStringLiteral("Certificados PFX (*.pfx *.p12)"),
                                                   QStringLiteral("pfx"), QString());
    // An empty name means the file dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    std::optional<QString> senha = Dialogs().PasswordQuery(QStringLiteral("Importar Certificado Digital"),
                                                            QStringLiteral("Senha do Certificado:"));
    // No value means the password prompt was cancelled.
    if (!senha)
        return;
    int importado = -1;
    try {
        // The wait cursor lives only inside the try, so it is gone before the error dialog
        // appears.
        WaitCursor ampulheta;
        importado = m_seletor.ImportarPFX(arquivo, *senha);
    } catch (const EFiscalDFeException &erro) {
        // The password text is overwritten with null characters on both the failure path and the
        // success path.
        senha->fill(QChar());
        Dialogs().Error(erro.message());
        return;
    }
    senha->fill(QChar());
    // The list is rebuilt, with the imported certificate's row, as ImportarPFX returns it,
    // selected.
    Preencher(importado);
    grdCertificados->setFocus();
}

void JanelaSeletorCertificado::btnOKClick()
{
    const QList<QTableWidgetSelectionRange> selecao = grdCertificados->selectedRanges();
    // With no selection, -1 is passed and the seletor's answer decides; an empty answer closes the
    // dialog as rejected.
    Escolher(selecao.isEmpty() ? -1 : selecao.constFirst().topRow());
}

void JanelaSeletorCertificado::btnCancelarClick()
{
    // This clearing makes Escolhido() return empty after a cancel.
    m_escolhido.clear();
    reject();
}

void JanelaSeletorCertificado::Escolher(int linha)
{
    // The dialog closes in both cases; only a non-empty answer accepts it.
    m_escolhido = m_seletor.Escolher(linha);
    if (m_escolhido.isEmpty())
        reject();
    else
        accept();
}

QString SeletorCertificadoQt::Selecionar(DFeSeletorCertificado &seletor)
{
    // The dialog lives on the stack, and its answer is copied out before it is destroyed on
    // return.
    JanelaSeletorCertificado janela(seletor, janelaAtivaParaSeletor());
    janela.ShowModal();
    return janela.Escolhido();
}
