#pragma once

#include "core/umstMaster.h"
#include "data/pdv/ImportacaoPdv.h"

#include <vector>

class QButtonGroup;
class QGroupBox;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QAction;

// "Receber Dados": takes in what the point-of-sale installations send back,
// from a folder the user picks ("Manual"), from the network exchange folder
// ("Rede") or from the company's mailbox ("Internet": each message from a
// point of sale's account with "dados_pdv.zip" attached, after the user
// confirms it). Each remittance is imported whole or not at all; a message
// is deleted from the mailbox only after its remittance was stored.
class TfrmDadosImportar : public TmstMaster {
    Q_OBJECT
public:
    explicit TfrmDadosImportar(QWidget *parent = nullptr);

    void FormShow() override;
    void btnReceberClick();
    void btnAbrirArquivosClick();
    void btnImportarTodasVendasClick();
    void mnuAbrirArquivosClick();

    QMenuBar *mnuPrincipal;
    QAction *mnuAbrirArquivos;
    QGroupBox *rdgTipo;
    QButtonGroup *grpTipo;
    QPushButton *btnReceber;
    QPushButton *btnAbrirArquivos;
    QPushButton *btnFecharArquivos;
    QPushButton *btnImportarTodasVendas;
    QPlainTextEdit *memOutput;

private:
    void informar(const QString &linha);
    // Receives from the chosen transport; `pergunta` is the folder dialog's text.
    void receber(const QString &pergunta, bool anunciarPasta);
    bool importarPasta(const QString &pasta, const std::vector<ImportacaoPdv::FaixaIds> &faixas);
    void receberEmail();
};
