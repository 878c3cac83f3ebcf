#pragma once

#include "core/umstMaster.h"

#include <memory>
#include <optional>

class AjusteLoteAoGravar;
class DBGrid;
class DBNavigator;
class QLabel;
class QPushButton;

// "Separação de Pedidos  - Componentes": the components of the current item
// of the picking window, each with the lot taken (zero-filled to 6
// characters); "&Duplicar Produto" splits a component in two quantities.
class TmovSeparacaoComponentes : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovSeparacaoComponentes(QWidget *owner = nullptr);
    ~TmovSeparacaoComponentes() override;

    QLabel *lblProduto;
    DBGrid *grdComponentes;
    DBNavigator *navComponentes;
    QPushButton *btnDuplicar;

    void btnDuplicarClick();

    void FormCloseQuery(bool &canClose) override;

private:
    std::unique_ptr<AjusteLoteAoGravar> m_lotes;
};

// The quantity the picker answers to "Duplicar Produto" (a number typed the
// Brazilian way, 0 when it is none); nothing when the question was cancelled.
std::optional<double> PerguntarQuantidadeSeparacao(const QString &pergunta);
