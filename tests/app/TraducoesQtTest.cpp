#include "app/TraducoesQt.h"
#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The texts of the buttons (and, for a file dialog, of the labels) of the
// next box the dialog service opens; the box is then closed.
QStringList textosDaCaixa(const std::function<void()> &abrir)
{
    QStringList textos;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *caixa = QApplication::activeModalWidget();
        if (!caixa)
            return;
        for (const QAbstractButton *botao : caixa->findChildren<QAbstractButton *>())
            if (botao->isVisible() && !botao->text().isEmpty())
                textos << botao->text();
        if (auto *arquivos = qobject_cast<QFileDialog *>(caixa))
            for (auto rotulo : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType})
                textos << arquivos->labelText(rotulo);
        textos.sort();
        static_cast<QDialog *>(caixa)->reject();
    });
    vigia.start(10);
    abrir();
    return textos;
}

} // namespace

// The program installs Qt's own Brazilian Portuguese texts at start: the
// standard buttons of every box of the dialog service and the file dialog
// speak Portuguese, as the program's own texts do.
TEST(TraducoesQtTest, TheDialogServicesStandardButtonsAndFileDialogSpeakPortuguese)
{
    QtDialogService servico;
    const auto pergunta = [&] {
        servico.Message(DialogService::Kind::Confirmation, "Continuar?", DialogService::Yes | DialogService::No,
                        QString());
    };
    EXPECT_EQ(textosDaCaixa(pergunta), QStringList({"&No", "&Yes"})) << "Qt's own texts before";

    QObject programa;
    ASSERT_TRUE(InstalarTraducoesQt(&programa)) << "qt6-translations-l10n is installed";
    EXPECT_EQ(textosDaCaixa(pergunta), QStringList({QString::fromUtf8("&Não"), "&Sim"}));
    EXPECT_EQ(textosDaCaixa([&] {
                  servico.Message(DialogService::Kind::Warning, "Aviso", DialogService::Ok | DialogService::Cancel,
                                  QString());
              }),
              QStringList({"Cancelar", "OK"}));
    EXPECT_EQ(textosDaCaixa([&] { servico.PasswordQuery("Certificado", "Senha do Certificado:"); }),
              QStringList({"Cancelar", "OK"}));
    EXPECT_EQ(textosDaCaixa([&] { servico.OpenFileName("Importar", "Certificados PFX (*.pfx)", "pfx", QString()); }),
              QString::fromUtf8("&Abrir|&Nome do arquivo:|Arquivos do tipo:|Cancelar|Procurar em:").split(u'|'));
}
