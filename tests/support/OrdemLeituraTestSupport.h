#pragma once

#include "core/umstLista.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ReadingOrder.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowKeys.h"
#include "support/ScriptedDialogService.h"
#include "support/WindowTesting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>

// What a clerk meets by keyboard in a window, checked the same way in every
// window's test: Enter goes from box to box as the page reads (left to
// right, top to bottom, a group read whole), passes by no box that takes
// typing, and the window fits a 1366x768 screen with its status bar and its
// grids' columns in sight.

namespace ordem_leitura {

// A box Enter must stop on: one to type in or choose from, shown, enabled,
// reached by Tab.
inline bool ParaDigitar(const QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QAbstractButton *>(w))
        return TakesTyping(w);
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

// The boxes of the window as the user sees it now (inner parts of a grid, a
// combo or a spin box left out).
inline QList<QWidget *> Caixas(QWidget *janela)
{
    QList<QWidget *> caixas;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        bool dentro = false;
        for (QWidget *acima = w->parentWidget(); acima && acima != janela; acima = acima->parentWidget())
            dentro = dentro || qobject_cast<QAbstractItemView *>(acima) || qobject_cast<QComboBox *>(acima)
                  || qobject_cast<QAbstractSpinBox *>(acima);
        if (!dentro && ParaDigitar(w))
            caixas << w;
    }
    return caixas;
}

// The child of `ancestral` that holds `w` (w itself when it is one).
inline QWidget *FilhoQueContem(const QWidget *ancestral, QWidget *w)
{
    while (w && w->parentWidget() != ancestral)
        w = w->parentWidget();
    return w;
}

// Whether `b` reads after `a`: where the two part (the children of their
// nearest common container), b's part starts on a later line, or on the
// same line further right.
inline bool LidoDepois(QWidget *a, QWidget *b)
{
    if (a->isAncestorOf(b))
        return true;
    if (b->isAncestorOf(a))
        return false;
    QWidget *comum = a->parentWidget();
    while (comum && !comum->isAncestorOf(b))
        comum = comum->parentWidget();
    const QRect ra = FilhoQueContem(comum, a)->geometry();
    const QRect rb = FilhoQueContem(comum, b)->geometry();
    const int meiaLinha = std::max(1, std::min(ra.height(), rb.height()) / 2);
    if (std::abs(rb.top() - ra.top()) < meiaLinha)
        return rb.left() > ra.left();
    return rb.top() > ra.top();
}

inline QString Nome(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The boxes Enter visits from the first box of the window (the one nothing
// reads before), until it comes back to one already met.
inline QList<QWidget *> CaminhoEnter(QWidget *janela)
{
    QList<QWidget *> caminho;
    const QList<QWidget *> caixas = Caixas(janela);
    if (caixas.isEmpty())
        return caminho;
    QWidget *primeira = caixas.first();
    for (QWidget *caixa : caixas)
        if (LidoDepois(caixa, primeira))
            primeira = caixa;
    primeira->setFocus(Qt::TabFocusReason);
    QList<QWidget *> vistos;
    for (int passos = 0; passos < 400; ++passos) {
        QWidget *foco = QApplication::focusWidget();
        if (!foco || foco->window() != janela || vistos.contains(foco))
            break;
        vistos << foco;
        if (ParaDigitar(foco))
            caminho << foco;
        // A box whose Enter acts on its own (a grid moves to its next cell,
        // a memo breaks the line, a search box shows the record found) is
        // left as Tab leaves it.
        if (KeepsEnter(foco) || qobject_cast<IncrementalSearch *>(foco))
            SelectNextControl(foco);
        else
            QTest::keyClick(foco, Qt::Key_Return);
    }
    return caminho;
}

// The Enter walk of the window as it shows now: each box after the one
// before it in reading order, and none passed by.
inline void VerificarCaminho(QWidget *janela, const QString &onde)
{
    // The boxes shown before the walk (Enter in a search box may show
    // another page).
    const QList<QWidget *> caixas = Caixas(janela);
    const QList<QWidget *> caminho = CaminhoEnter(janela);
    QStringList nomes;
    for (QWidget *w : caminho)
        nomes << Nome(w);
    for (qsizetype i = 1; i < caminho.size(); ++i)
        EXPECT_TRUE(LidoDepois(caminho[i - 1], caminho[i]))
            << onde.toStdString() << ": Enter goes from " << Nome(caminho[i - 1]).toStdString() << " back to "
            << Nome(caminho[i]).toStdString() << " (" << nomes.join(u" > ").toStdString() << ")";
    for (QWidget *caixa : caixas)
        EXPECT_TRUE(caminho.contains(caixa)) << onde.toStdString() << ": Enter never reaches "
                                             << Nome(caixa).toStdString() << " ("
                                             << nomes.join(u" > ").toStdString() << ")";
}

// The page controls of `area` that no other page control of it holds.
inline QList<PageControl *> PaginasDe(QWidget *area)
{
    QList<PageControl *> externas;
    for (PageControl *pc : area->findChildren<PageControl *>()) {
        bool dentroDeOutra = false;
        for (QWidget *acima = pc->parentWidget(); acima && acima != area; acima = acima->parentWidget())
            dentroDeOutra = dentroDeOutra || qobject_cast<PageControl *>(acima);
        if (!dentroDeOutra && pc->isVisible())
            externas << pc;
    }
    return externas;
}

inline void VerificarPaginas(QWidget *janela, QWidget *area, const QString &onde)
{
    const QList<PageControl *> controles = PaginasDe(area);
    if (controles.isEmpty()) {
        VerificarCaminho(janela, onde);
        return;
    }
    for (PageControl *pc : controles)
        for (int i = 0; i < pc->PageCount(); ++i) {
            TabSheet *pagina = pc->Page(i);
            if (!pagina->TabVisible())
                continue;
            pc->SetActivePage(pagina);
            QApplication::processEvents();
            VerificarPaginas(janela, pagina, onde + QStringLiteral(" / ") + pagina->Caption());
        }
}

} // namespace ordem_leitura

// Every page of the window (pages inside pages too), each walked by Enter
// from the window's first box: the order is the reading order and no box
// shown is passed by.
inline void VerificarOrdemEnter(QWidget *janela)
{
    ordem_leitura::VerificarPaginas(janela, janela, janela->windowTitle());
}

// The window fits a 1366x768 screen (less its title bar and a task bar),
// with its status bar inside it, and each grid shown has its columns within
// its frame.
inline void VerificarCabeNaTela(QWidget *janela)
{
    const std::string nome = janela->windowTitle().toStdString();
    const QSize limite(1366, 768 - 32 - 40);
    QApplication::processEvents();
    EXPECT_LE(janela->width(), limite.width()) << nome;
    EXPECT_LE(janela->height(), limite.height()) << nome;
    EXPECT_LE(janela->minimumSizeHint().height(), limite.height()) << nome << ": cannot be made short enough";
    if (auto *status = janela->findChild<StatusBar *>(QStringLiteral("stbStatus"))) {
        EXPECT_TRUE(status->isVisible()) << nome;
        const QRect onde(status->mapTo(janela, QPoint(0, 0)), status->size());
        EXPECT_TRUE(janela->rect().contains(onde)) << nome << ": the status bar is cut";
    }
    for (QAbstractItemView *grade : janela->findChildren<QAbstractItemView *>()) {
        auto *tabela = qobject_cast<QTableView *>(grade);
        if (!tabela || !tabela->isVisible() || tabela->horizontalHeader()->isHidden())
            continue;
        // A list window opens as wide as its columns need, within the screen.
        const int folga = qobject_cast<TmstLista *>(janela) ? limite.width() - janela->width() : 0;
        EXPECT_LE(tabela->horizontalHeader()->length(), tabela->viewport()->width() + folga)
            << nome << ": the columns of " << ordem_leitura::Nome(tabela).toStdString() << " go past its frame";
    }
}

// No text shown by a label of the window is cut: a label on one line is as
// wide as its text, a wrapped one tall enough for its lines.
inline void VerificarTextosInteiros(QWidget *janela)
{
    QApplication::processEvents();
    for (QLabel *rotulo : janela->findChildren<QLabel *>()) {
        if (!rotulo->isVisible() || rotulo->text().isEmpty() || !rotulo->pixmap().isNull())
            continue;
        const bool inteiro = rotulo->wordWrap() ? rotulo->heightForWidth(rotulo->width()) <= rotulo->height()
                                                : rotulo->sizeHint().width() <= rotulo->width();
        EXPECT_TRUE(inteiro) << janela->windowTitle().toStdString() << ": \"" << rotulo->text().toStdString()
                             << "\" is cut";
    }
}

// Types `texto` into the box that has the focus, `caixa`, and presses
// Enter; the box refuses it with the message `mensagem`: the focus is back
// in the box with the text selected, so that the next keys replace it.
inline void DigitarRecusado(ScriptedDialogService &dialogos, QWidget *caixa, const QString &texto,
                            const QString &mensagem)
{
    ASSERT_EQ(QApplication::focusWidget(), caixa);
    auto *linha = qobject_cast<QLineEdit *>(caixa);
    ASSERT_NE(linha, nullptr);
    linha->selectAll();
    TypeText(texto);
    dialogos.Answer(DialogService::Ok);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialogos.lastText(), mensagem);
    EXPECT_EQ(QApplication::focusWidget(), caixa);
    EXPECT_EQ(linha->selectedText(), texto);
}

// Types each text into the control with the focus, then Enter: the cells of
// a grid's row one after the other, or the boxes of a page in their order.
inline void DigitarComEnter(const QStringList &textos)
{
    for (const QString &texto : textos) {
        TypeText(texto);
        PressKey(Qt::Key_Return);
    }
}
