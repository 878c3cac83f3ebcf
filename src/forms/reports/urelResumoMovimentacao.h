#pragma once

#include "core/umstRelatorio.h"

#include <QVariantList>

#include <functional>

class CheckListBox;
class FiltroPeriodo;
class QProgressBar;

// "Planilha de Movimentação": a spreadsheet of each product's stock
// movement, sales value and sales quantity per point of sale over a period,
// grouped by class, written to a file the user names and then opened with
// the desktop's program for spreadsheets.
class TrelResumoMovimentacao : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelResumoMovimentacao(QWidget *parent = nullptr);
    ~TrelResumoMovimentacao() override;

    CheckListBox *chkPontosVenda;
    CheckListBox *chkClasses;
    FiltroPeriodo *periodo;
    QProgressBar *pbClasses;
    QProgressBar *pbProdutos;
    QProgressBar *pbPontos;

    // Opens the written file (the desktop's handler; tests replace it).
    std::function<void(const QString &arquivo)> AbrirPlanilha;

    void btnVisualizarClick() override;

private:
    QVariantList m_pontos;   // ids of the points of sale, in list order
    QVariantList m_classes;  // ids of the classes, in list order
};
