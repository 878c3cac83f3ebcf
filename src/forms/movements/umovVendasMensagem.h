#pragma once

#include <QWidget>

class QLabel;

// The borderless grey bar that says which call to the tax authority runs
// ("Enviando dados da NFe..."). One lives for the whole program once shown.
class TmovVendasMensagem : public QWidget {
    Q_OBJECT
public:
    explicit TmovVendasMensagem(QWidget *parent = nullptr);

    QLabel *lblStatus;

    // The program's status bar, made on first use.
    static TmovVendasMensagem &Instancia();
    // Shows the text in front, centred on the active window, and lets it paint.
    void Mostrar(const QString &Texto);
    void Esconder();
};
