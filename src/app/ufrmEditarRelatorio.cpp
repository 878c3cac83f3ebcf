/*
 * Edits a copy of a report's layout and shows the report generated from that copy beside it.
 * montarArvore rebuilds the whole tree from m_layout, and each entry holds its Parte and a raw
 * pointer into the copy. Choosing an entry makes mostrarPropriedades build one editor per
 * ReportProperty. Each change goes through alterar, which sets the property, renames the current
 * entry and restarts the timer that calls AtualizarPagina. AtualizarPagina renders the real report
 * with the copy swapped in for the duration of the call. Salvar writes the copy to the store and
 * moves it into the report, while Cancelar drops it.
 */
#include "app/ufrmEditarRelatorio.h"

#include "platform/report/Report.h"
#include "platform/report/ReportItem.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportLayoutEditing.h"
#include "platform/report/ReportLayoutProperties.h"
#include "platform/report/ReportLayoutStore.h"
#include "platform/report/ReportLayoutText.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Kind = ReportProperty::Kind;

// Band kinds offered by "Adicionar Faixa"; a group comes with its header and footer.
const struct {
    // The band kind passed to addBand; it is not read for the "Grupo" entry.
    ReportBandKind kind;
    // True only for the "Grupo" entry, which asks for a break field and goes to addGroup instead
    // of addBand.
    bool group;
} tiposFaixa[] = {
    {ReportBandKind::PageHeader, false}, {ReportBandKind::Title, false},        {ReportBandKind::ColumnHeader, false},
    {ReportBandKind::GroupHeader, true}, {ReportBandKind::Detail, false},       {ReportBandKind::ColumnFooter, false},
    {ReportBandKind::Summary, false},    {ReportBandKind::PageFooter, false},
};

// A multi-line text that hands its text over when the focus leaves it.
class EditorTextoLongo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Called after every loss of focus, even when nothing was typed; alterar ignores a text equal
    // to the stored one.
    std::function<void()> aoSair;

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        if (aoSair)
            aoSair();
    }
};

}  // namespace

// Every child is created with this form as parent, so Qt deletes them with it. m_layout is an
// independent copy, and the report keeps its own layout until Salvar. m_formulario is created on
// pnlPropriedades and becomes that panel's layout.
TfrmEditarRelatorio::TfrmEditarRelatorio(Report &relatorio, ReportLayoutStore &layouts, QWidget *parent)
    : Form(parent),
      tvwRelatorio(new QTreeWidget(this)),
      pnlPropriedades(new QWidget(this)),
      ppPagina(new ReportPreviewWidget(this)),
      lblAvisos(new QLabel(this)),
      cbxTipoItem(new QComboBox(this)),
      btnAdicionarItem(new QPushButton(QStringLiteral("Adicionar Item"), this)),
      cbxTipoFaixa(new QComboBox(this)),
      btnAdicionarFaixa(new QPushButton(QStringLiteral("Adicionar Faixa"), this)),
      btnExcluir(new QPushButton(QStringLiteral("Excluir"), this)),
      btnSalvar(new QPushButton(QStringLiteral("Salvar"), this)),
      btnCancelar(new QPushButton(QStringLiteral("Cancelar"), this)),
      tmrAtualizar(new QTimer(this)),
      m_relatorio(relatorio),
      m_layouts(layouts),
      m_layout(ReportLayoutEditing::copy(relatorio.layout)),
      m_formulario(new QFormLayout(pnlPropriedades))
{
    setObjectName(QStringLiteral("frmEditarRelatorio"));
    setWindowTitle(QStringLiteral("Editar Relatório"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The window opens maximized; the resize below gives the size it takes when it leaves that
    // state.
    setWindowState(Qt::WindowMaximized);
    resize(1200, 800);

    // The object names repeat the member names, so findChild can reach each widget by name.
    const std::pair<QObject *, const char *> nomes[] = {
        {tvwRelatorio, "tvwRelatorio"},         {pnlPropriedades, "pnlPropriedades"},
        {ppPagina, "ppPagina"},                 {lblAvisos, "lblAvisos"},
        {cbxTipoItem, "cbxTipoItem"},           {btnAdicionarItem, "btnAdicionarItem"},
        {cbxTipoFaixa, "cbxTipoFaixa"},         {btnAdicionarFaixa, "btnAdicionarFaixa"},
        {btnExcluir, "btnExcluir"},             {btnSalvar, "btnSalvar"},
        {btnCancelar, "btnCancelar"},           {tmrAtualizar, "tmrAtualizar"},
    };
    for (const auto &[objeto, nome] : nomes)
        objeto->setObjectName(QString::fromLatin1(nome));

    // The label is the visible text and the type key is stored as item data; btnAdicionarItemClick
    // reads that key with currentData.
    for (const QString &tipo : ReportLayoutEditing::itemTypes())
        cbxTipoItem->addItem(ReportLayoutEditing::itemTypeLabel(tipo), tipo);
    // The entries follow the order of tiposFaixa, so a combo index is also an index into that
    // array, which btnAdicionarFaixaClick relies on.
    for (const auto &tipo : tiposFaixa)
        cbxTipoFaixa->addItem(tipo.group ? QStringLiteral("Grupo") : ReportLayoutEditing::bandKindLabel(tipo.kind));
    tvwRelatorio->setHeaderHidden(true);
    tvwRelatorio->setMinimumWidth(260);
    m_formulario->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    lblAvisos->setWordWrap(true);
    // Single-shot, and alterado restarts it. For example, keystrokes 100 ms apart cause no render
    // while typing and one render 150 ms after the last key.
    tmrAtualizar->setSingleShot(true);
    tmrAtualizar->setInterval(150);

    auto *acoes = new QHBoxLayout;
    acoes->addWidget(cbxTipoItem);
    acoes->addWidget(btnAdicionarItem);
    acoes->addWidget(cbxTipoFaixa);
    acoes->addWidget(btnAdicionarFaixa);
    acoes->addWidget(btnExcluir);
    acoes->addStretch();
    acoes->addWidget(btnSalvar);
    acoes->addWidget(btnCancelar);

    auto *rolagem = new QScrollArea(this);
    rolagem->setWidget(pnlPropriedades);
    rolagem->setWidgetResizable(true);
    auto *esquerda = new QSplitter(Qt::Vertical, this);
    esquerda->addWidget(tvwRelatorio);
    esquerda->addWidget(rolagem);
    esquerda->setStretchFactor(0, 2);
    esquerda->setStretchFactor(1, 3);
    esquerda->setSizes({300, 450});
    auto *direita = new QWidget(this);
    auto *layoutDireita = new QVBoxLayout(direita);
    layoutDireita->setContentsMargins(0, 0, 0, 0);
    layoutDireita->addWidget(ppPagina, 1);
    layoutDireita->addWidget(lblAvisos);
    auto *divisao = new QSplitter(Qt::Horizontal, this);
    divisao->addWidget(esquerda);
    divisao->addWidget(direita);
    divisao->setStretchFactor(0, 0);
    divisao->setStretchFactor(1, 1);
    divisao->setSizes({380, 820});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(acoes);
    layout->addWidget(divisao, 1);

    OnClick(btnAdicionarItem, [this] { btnAdicionarItemClick(); });
    OnClick(btnAdicionarFaixa, [this] { btnAdicionarFaixaClick(); });
    OnClick(btnExcluir, [this] { btnExcluirClick(); });
    OnClick(btnSalvar, [this] { btnSalvarClick(); });
    OnClick(btnCancelar, [this] { btnCancelarClick(); });
    // montarArvore blocks the tree's signals, so this runs for selections by the user or by
    // Selecionar, not for rebuilds.
    connect(tvwRelatorio, &QTreeWidget::currentItemChanged, this, [this] { RunEvent([this] { tvwRelatorioChange(); }); });
    connect(tmrAtualizar, &QTimer::timeout, this, [this] { RunEvent([this] { AtualizarPagina(); }); });

    // The tree and the preview are filled once at opening, so both show the layout before any
    // change.
    montarArvore();
    AtualizarPagina();
}

TfrmEditarRelatorio::~TfrmEditarRelatorio() = default;

// ---- the tree ----

TfrmEditarRelatorio::No TfrmEditarRelatorio::noDe(const QTreeWidgetItem *item)
{
    // With no current entry the page is assumed, with no object.
    if (!item)
        return {Parte::Pagina, nullptr};
    // Reads back the Parte and the pointer that adicionarNo stored under UserRole and UserRole +
    // 1.
    return {Parte(item->data(0, Qt::UserRole).toInt()),
            reinterpret_cast<void *>(item->data(0, Qt::UserRole + 1).value<quintptr>())};
}

QTreeWidgetItem *TfrmEditarRelatorio::acima(QTreeWidgetItem *item, Parte parte)
{
    // Walks from the entry up through its parents. For example, from an item inside a band, a
    // search for Faixa returns the band's entry, while from the page it returns null.
    for (; item; item = item->parent()) {
        if (noDe(item).parte == parte)
            return item;
    }
    return nullptr;
}

QString TfrmEditarRelatorio::textoNo(Parte parte, const void *objeto)
{
    switch (parte) {
    case Parte::Pagina:
        return QStringLiteral("Página");
    case Parte::Secao: {
        const auto *secao = static_cast<const ReportSection *>(objeto);
        // An empty pipeline is shown as "(nenhum)" instead of a bare "Dados: ".
        return secao->pipeline.isEmpty() ? QStringLiteral("Dados: (nenhum)")
                                         : QStringLiteral("Dados: %1").arg(secao->pipeline);
    }
    case Parte::Grupo: {
        const auto *grupo = static_cast<const ReportGroup *>(objeto);
        return QStringLiteral("Grupo %1 (%2)").arg(grupo->name, grupo->field);
    }
    case Parte::Faixa: {
        const auto *faixa = static_cast<const ReportBand *>(objeto);
        return QStringLiteral("%1: %2").arg(ReportLayoutEditing::bandKindLabel(faixa->kind), faixa->name);
    }
    case Parte::Item: {
        const auto *item = static_cast<const ReportItem *>(objeto);
        return QStringLiteral("%1 (%2)").arg(item->name, ReportLayoutEditing::itemTypeLabel(item->typeName()));
    }
    }
    // Reached only by a value outside the enum.
    return QString();
}

QTreeWidgetItem *TfrmEditarRelatorio::adicionarNo(QTreeWidgetItem *pai, const QString &texto, Parte parte,
                                                   void *objeto)
{
    // A null parent gives a top-level entry; only the page is added that way.
    auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvwRelatorio);
    item->setText(0, texto);
    item->setData(0, Qt::UserRole, int(parte));
    // The pointer is kept as an integer that noDe casts back. It stays valid only while its object
    // stays in m_layout, which is why every add or remove rebuilds the tree.
    item->setData(0, Qt::UserRole + 1, QVariant::fromValue(reinterpret_cast<quintptr>(objeto)));
    return item;
}

void TfrmEditarRelatorio::adicionarFaixas(QTreeWidgetItem *pai, const ReportBands &faixas)
{
    for (const auto &faixa : faixas) {
        QTreeWidgetItem *noFaixa = adicionarNo(pai, textoNo(Parte::Faixa, faixa.get()), Parte::Faixa, faixa.get());
        for (const auto &item : faixa->items)
            adicionarNo(noFaixa, textoNo(Parte::Item, item.get()), Parte::Item, item.get());
        // A sub-report appears as a nested section under its band and is filled by the same
        // recursion through adicionarSecao.
        for (const auto &secao : faixa->subReports)
            adicionarSecao(noFaixa, *secao, QStringLiteral("Sub-relatório: %1").arg(secao->pipeline));
    }
}

void TfrmEditarRelatorio::adicionarSecao(QTreeWidgetItem *pai, ReportSection &secao, const QString &texto)
{
    QTreeWidgetItem *noSecao = adicionarNo(pai, texto, Parte::Secao, &secao);
    // Entries follow this order: titles, column headers, each group with its headers then footers,
    // details, column footers and summaries.
    adicionarFaixas(noSecao, secao.titles);
    adicionarFaixas(noSecao, secao.columnHeaders);
    for (const auto &grupo : secao.groups) {
        QTreeWidgetItem *noGrupo = adicionarNo(noSecao, textoNo(Parte::Grupo, grupo.get()), Parte::Grupo, grupo.get());
        adicionarFaixas(noGrupo, grupo->headers);
        adicionarFaixas(noGrupo, grupo->footers);
    }
    adicionarFaixas(noSecao, secao.details);
    adicionarFaixas(noSecao, secao.columnFooters);
    adicionarFaixas(noSecao, secao.summaries);
}

void TfrmEditarRelatorio::montarArvore(const void *selecionar)
{
    // The blocker keeps clear and setCurrentItem from calling tvwRelatorioChange; the properties
    // are shown once at the end instead.
    const QSignalBlocker bloqueio(tvwRelatorio);
    tvwRelatorio->clear();
    QTreeWidgetItem *pagina = adicionarNo(nullptr, textoNo(Parte::Pagina, &m_layout), Parte::Pagina, &m_layout);
    adicionarFaixas(pagina, m_layout.pageHeaders);
    // body is dereferenced, so the layout must have a body section.
    adicionarSecao(pagina, *m_layout.body, textoNo(Parte::Secao, m_layout.body.get()));
    adicionarFaixas(pagina, m_layout.pageFooters);
    tvwRelatorio->expandAll();

    QTreeWidgetItem *atual = pagina;
    // Scans the whole tree, and the last match wins. When selecionar is null or no longer present,
    // the page stays selected.
    for (QTreeWidgetItemIterator it(tvwRelatorio); *it; ++it) {
        if (selecionar && noDe(*it).objeto == selecionar)
            atual = *it;
    }
    tvwRelatorio->setCurrentItem(atual);
    mostrarPropriedades();
}

bool TfrmEditarRelatorio::Selecionar(const QString &nome)
{
    // Pre-order over the tree; the first entry whose name matches wins. Sections match by pipeline
    // and the page matches by "Página".
    for (QTreeWidgetItemIterator it(tvwRelatorio); *it; ++it) {
        const No no = noDe(*it);
        QString nomeNo;
        switch (no.parte) {
        case Parte::Pagina:
            nomeNo = QStringLiteral("Página");
            break;
        case Parte::Secao:
            nomeNo = static_cast<ReportSection *>(no.objeto)->pipeline;
            break;
        case Parte::Grupo:
            nomeNo = static_cast<ReportGroup *>(no.objeto)->name;
            break;
        case Parte::Faixa:
            nomeNo = static_cast<ReportBand *>(no.objeto)->name;
            break;
        case Parte::Item:
            nomeNo = static_cast<ReportItem *>(no.objeto)->name;
            break;
        }
        if (nomeNo == nome) {
            // Signals are not blocked here, so a change of the current entry shows its properties
            // through tvwRelatorioChange. Choosing the entry that is already current emits
            // nothing.
            tvwRelatorio->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

void TfrmEditarRelatorio::tvwRelatorioChange()
{
    mostrarPropriedades();
}

// ---- the properties ----

void TfrmEditarRelatorio::mostrarPropriedades()
{
    // While true, alterar drops any editor signal that arrives as the old rows are removed and the
    // new ones are built.
    m_mostrando = true;
    // removeRow deletes the row's label and editor, and with them their connections.
    while (m_formulario->rowCount() > 0)
        m_formulario->removeRow(0);
    const No no = noDe(tvwRelatorio->currentItem());
    switch (no.parte) {
    case Parte::Pagina:
        m_propriedades = ReportLayoutProperties::ofPage(m_layout);
        break;
    case Parte::Secao:
        m_propriedades = ReportLayoutProperties::ofSection(*static_cast<ReportSection *>(no.objeto));
        break;
    case Parte::Grupo:
        m_propriedades = ReportLayoutProperties::ofGroup(*static_cast<ReportGroup *>(no.objeto));
        break;
    case Parte::Faixa:
        m_propriedades = ReportLayoutProperties::ofBand(m_layout, *static_cast<ReportBand *>(no.objeto));
        break;
    case Parte::Item:
        m_propriedades = ReportLayoutProperties::ofItem(m_layout, *static_cast<ReportItem *>(no.objeto));
        break;
    }
    // Each editor refers to its property by index into m_propriedades. That index is valid until
    // the next call replaces the vector, and alterar checks it against the size.
    for (int indice = 0; indice < int(m_propriedades.size()); ++indice)
        m_formulario->addRow(m_propriedades[std::size_t(indice)].label, editorDe(m_propriedades[std::size_t(indice)], indice));
    m_mostrando = false;
}

QWidget *TfrmEditarRelatorio::editorDe(const ReportProperty &propriedade, int indice)
{
    // The value is read once to fill the editor; the editor is not refreshed afterwards unless the
    // rows are rebuilt.
    const QVariant valor = propriedade.get();
    // Decimals with a comma, as everywhere in the program.
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QWidget *editor = nullptr;
    switch (propriedade.kind) {
    // Text and color are both plain line edits and commit on editingFinished, that is, Enter or
    // leaving the field.
    case Kind::Text:
    case Kind::Color: {
        auto *linha = new QLineEdit(valor.toString(), pnlPropriedades);
        connect(linha, &QLineEdit::editingFinished, this,
                [this, linha, indice] { alterar(indice, linha->text()); });
        editor = linha;
        break;
    }
    case Kind::LongText: {
        auto *texto = new EditorTextoLongo(pnlPropriedades);
        texto->setPlainText(valor.toString());
        texto->setFixedHeight(90);
        texto->aoSair = [this, texto, indice] { alterar(indice, texto->toPlainText()); };
        editor = texto;
        break;
    }
    case Kind::Number: {
        auto *numero = new QDoubleSpinBox(pnlPropriedades);
        numero->setLocale(brasil);
        // setValue clamps to the property's range, so a stored value outside it is shown as the
        // nearest bound.
        numero->setDecimals(2);
        numero->setRange(propriedade.minimum, propriedade.maximum);
        numero->setValue(valor.toDouble());
        // valueChanged fires on each step and keystroke, so every intermediate value reaches
        // alterar; the timer turns the burst into one render.
        connect(numero, &QDoubleSpinBox::valueChanged, this, [this, indice](double novo) { alterar(indice, novo); });
        editor = numero;
        break;
    }
    case Kind::Integer: {
        auto *numero = new QSpinBox(pnlPropriedades);
        // The property's bounds are truncated to int for this editor.
        numero->setRange(int(propriedade.minimum), int(propriedade.maximum));
        numero->setValue(valor.toInt());
        connect(numero, &QSpinBox::valueChanged, this, [this, indice](int novo) { alterar(indice, novo); });
        editor = numero;
        break;
    }
    case Kind::Boolean: {
        auto *marca = new QCheckBox(pnlPropriedades);
        marca->setChecked(valor.toBool());
        connect(marca, &QCheckBox::toggled, this, [this, indice](bool novo) { alterar(indice, novo); });
        editor = marca;
        break;
    }
    case Kind::Choice: {
        auto *escolha = new QComboBox(pnlPropriedades);
        escolha->addItems(propriedade.choices);
        // The stored value of a choice is the index into choices, not the text.
        escolha->setCurrentIndex(valor.toInt());
        connect(escolha, &QComboBox::currentIndexChanged, this, [this, indice](int novo) { alterar(indice, novo); });
        editor = escolha;
        break;
    }
    }
    // Naming the editor after its label lets it be found by the property's label.
    editor->setObjectName(propriedade.label);
    return editor;
}

void TfrmEditarRelatorio::alterar(int indice, const QVariant &valor)
{
    // Also drops an index left over from a rebuilt property list.
    if (m_mostrando || indice >= int(m_propriedades.size()))
        return;
    const ReportProperty &propriedade = m_propriedades[std::size_t(indice)];
    // Unchanged values stop here, so focus leaving an untouched editor neither marks a change nor
    // renders.
    if (propriedade.get() == valor)
        return;
    RunEvent([&] {
        try {
            propriedade.set(valor);
        } catch (const ReportLayoutError &erro) {
            Dialogs().Error(erro.message());
            // The editors show the value the layout kept.
            QTimer::singleShot(0, this, [this] { mostrarPropriedades(); });
            return;
        }
        // Only the current entry is renamed, because a property edit can change its name,
        // pipeline, field or type label.
        if (QTreeWidgetItem *atual = tvwRelatorio->currentItem()) {
            const No no = noDe(atual);
            atual->setText(0, textoNo(no.parte, no.objeto));
        }
        alterado();
    });
}

void TfrmEditarRelatorio::alterado()
{
    // start() on a running single-shot timer restarts its 150 ms.
    tmrAtualizar->start();
}

// ---- the page ----

void TfrmEditarRelatorio::AtualizarPagina()
{
    // A direct call cancels a pending timeout, which would otherwise render the same layout again
    // right after.
    tmrAtualizar->stop();
    // The report is generated with the layout being edited, its own data
    // and handlers, and without telling anyone that it has no data.
    struct Emprestimo {
        Report &relatorio;
        ReportLayout &layout;
        std::function<void(const Report &)> semDados;
        Emprestimo(Report &r, ReportLayout &l) : relatorio(r), layout(l), semDados(std::move(r.OnNoData))
        {
            relatorio.OnNoData = nullptr;
            std::swap(relatorio.layout, layout);
        }
        ~Emprestimo()
        {
            std::swap(relatorio.layout, layout);
            relatorio.OnNoData = std::move(semDados);
        }
    };
    ReportDocument documento;
    try {
        Emprestimo emprestimo(m_relatorio, m_layout);
        documento = m_relatorio.render();
    } catch (const std::exception &erro) {
        lblAvisos->setText(QStringLiteral("O relatório não pôde ser gerado: %1").arg(QString::fromUtf8(erro.what())));
        return;
    }
    // One warning per line; an empty list clears the label.
    lblAvisos->setText(documento.warnings.join(u'\n'));
    // Keeps the page being viewed across regenerations. At page 1 there is nothing to restore.
    const int pagina = ppPagina->currentPage();
    ppPagina->setDocument(std::move(documento));
    if (pagina > 1)
        ppPagina->goToPage(pagina);
}

// ---- adding and removing ----

void TfrmEditarRelatorio::btnAdicionarItemClick()
{
    // The nearest band at or above the selection receives the item. For example, with a sub-report
    // section selected, its parent band is found.
    QTreeWidgetItem *noFaixa = acima(tvwRelatorio->currentItem(), Parte::Faixa);
    if (!noFaixa) {
        Dialogs().Warning(QStringLiteral("Selecione a faixa que vai receber o item."));
        return;
    }
    auto *faixa = static_cast<ReportBand *>(noDe(noFaixa).objeto);
    // addItem returns the new item, which the rebuilt tree then selects.
    ReportItem &item = ReportLayoutEditing::addItem(m_layout, *faixa, cbxTipoItem->currentData().toString());
    montarArvore(&item);
    alterado();
}

void TfrmEditarRelatorio::btnAdicionarFaixaClick()
{
    // The clamp keeps the lookup inside the table; with no entry chosen, currentIndex is -1 and
    // becomes 0.
    const auto &tipo = tiposFaixa[std::clamp(cbxTipoFaixa->currentIndex(), 0, int(std::size(tiposFaixa)) - 1)];
    QTreeWidgetItem *noSecao = acima(tvwRelatorio->currentItem(), Parte::Secao);
    // Without a section above the selection, for example with the page or a page header selected,
    // the band goes to the body.
    ReportSection &secao = noSecao ? *static_cast<ReportSection *>(noDe(noSecao).objeto) : *m_layout.body;
    const void *nova = nullptr;
    if (tipo.group) {
        const std::optional<QString> campo =
            Dialogs().InputQuery(QStringLiteral("Grupo"), QStringLiteral("Campo de quebra do grupo:"), QString());
        // Cancelling the question adds nothing.
        if (!campo)
            return;
        try {
            // A ReportLayoutError shows its message and leaves the tree and preview as they were.
            nova = &ReportLayoutEditing::addGroup(m_layout, secao, *campo);
        } catch (const ReportLayoutError &erro) {
            Dialogs().Error(erro.message());
            return;
        }
    } else {
        nova = &ReportLayoutEditing::addBand(m_layout, secao, tipo.kind);
    }
    montarArvore(nova);
    alterado();
}

void TfrmEditarRelatorio::btnExcluirClick()
{
    QTreeWidgetItem *atual = tvwRelatorio->currentItem();
    const No no = noDe(atual);
    // The parent's object is selected after the deletion, because the deleted one no longer
    // exists. For example, removing an item selects its band.
    const void *depois = atual && atual->parent() ? noDe(atual->parent()).objeto : nullptr;
    bool excluido = false;
    switch (no.parte) {
    case Parte::Item:
        // Items are removed without confirmation; bands and groups ask first.
        excluido = ReportLayoutEditing::removeItem(m_layout, *static_cast<ReportItem *>(no.objeto));
        break;
    case Parte::Faixa: {
        const auto *faixa = static_cast<ReportBand *>(no.objeto);
        if (!Dialogs().Question(QStringLiteral("Excluir a faixa %1 com os seus itens?").arg(faixa->name)))
            return;
        excluido = ReportLayoutEditing::removeBand(m_layout, *faixa);
        break;
    }
    case Parte::Grupo: {
        const auto *grupo = static_cast<ReportGroup *>(no.objeto);
        if (!Dialogs().Question(QStringLiteral("Excluir o grupo %1 com as suas faixas?").arg(grupo->name)))
            return;
        excluido = ReportLayoutEditing::removeGroup(m_layout, *grupo);
        break;
    }
    // Neither the page nor a section is removed. Like a false return from a remove call, both end
    // in the warning below.
    case Parte::Pagina:
    case Parte::Secao:
        break;
    }
    if (!excluido) {
        Dialogs().Warning(QStringLiteral("Esta parte do relatório não pode ser excluída."));
        return;
    }
    montarArvore(depois);
    alterado();
}

// ---- closing ----

void TfrmEditarRelatorio::btnSalvarClick()
{
    WaitCursor ampulheta;
    // Stopping the timer keeps a pending timeout from rendering after m_layout has been moved out.
    tmrAtualizar->stop();
    // Saving comes before the move, so if save throws, the report keeps its old layout and the
    // form stays open.
    m_layouts.save(m_relatorio.name, ReportLayoutText::write(m_layout));
    m_relatorio.layout = std::move(m_layout);
    accept();
}

void TfrmEditarRelatorio::btnCancelarClick()
{
    // The copy is simply discarded; the report and the store are not touched.
    reject();
}
