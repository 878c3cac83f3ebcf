#pragma once

#include "core/JanelasCadastro.h"
#include "core/umstMaster.h"

#include <memory>
#include <optional>

class AjusteLoteAoGravar;
class Dataset;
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

// The grid of an order's lines being picked (grd<nome>): code, description,
// unit and quantity read-only, then the lot titled `tituloLote`; under it
// "Confirmar" and "Cancelar" (btnConfirmar<sufixo>, btnCancelar<sufixo>).
// No row is added in it.
PartesGrade MontarGradeSeparacao(QWidget *area, Dataset *linhas, const QString &nome, const QString &sufixo,
                                 const QString &tituloLote);
