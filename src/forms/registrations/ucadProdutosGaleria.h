#pragma once

#include "core/umstMaster.h"

#include <QList>

class DataSource;
class DBEdit;
class DBNavigator;
class QFrame;
class QPushButton;
class QScrollArea;

// "Galeria de Produtos": the photos (OVN_PRODUTOS_FOTOS) of the current
// product, one panel each with its picture, read from the image folder of
// the settings, and its description; a click on a panel makes its photo the
// current one. "Descrição" and "Inserir Imagem" act on the current photo;
// the navigator adds, deletes, confirms and cancels photo rows.
class TcadProdutosGaleria : public TmstMaster {
    Q_OBJECT
public:
    explicit TcadProdutosGaleria(QWidget *owner = nullptr);

    QScrollArea *scrGaleria;
    DBEdit *edtDescricao;
    QPushButton *btnInserirImagem;
    DBNavigator *navFotos;
    // One panel per photo row, in the rows' order (rebuilt as they change).
    QList<QFrame *> paineis;

    // "Inserir Imagem": an image chosen in the image folder becomes the
    // current photo's (or the first photo's) file.
    void InserirImagem();

private:
    void montarPaineis();

    DataSource *m_fonte;
    bool m_montando = false;
};
