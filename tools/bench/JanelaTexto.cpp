// The fair reference of the start-up figure: the empty window of the start window's client size
// with one line of text in the start window's default font (Tahoma, 11 pixels), ended once it has
// been painted. Any window that shows text pays for finding and loading a font and drawing its
// glyphs, which the empty window never does.

#include "PrimeiroDesenho.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    QWidget janela;
    janela.setFixedSize(679, 465);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(11);
    janela.setFont(fonte);
    QLabel linha(QStringLiteral("Uma linha de texto na fonte da janela"), &janela);
    linha.move(8, 8);
    FimNoPrimeiroDesenho fim([&janela]() -> QWidget* { return &janela; });
    aplicacao.installEventFilter(&fim);
    janela.show();
    return aplicacao.exec();
}
