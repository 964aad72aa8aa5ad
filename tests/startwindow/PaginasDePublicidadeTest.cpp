// The advertising pages as the player sees them in each window that shows one. The start window
// cuts off its banner's right-hand side and the quiz window its strip's, so a page that runs into
// that edge loses words and borders there.

#include "Harness.h"

#include "Chat.h"
#include "UEntrada.h"
#include "Unit1.h"
#include "toolkit/WebBrowser.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Page background this close to the window's edge: room the eye reads as a margin.
constexpr int MargemMinima = 4;

struct Janela {
    const char* nome;
    std::function<std::unique_ptr<TForm>()> criar;
};

const Janela Janelas[] = {
    {"start window", [] { return std::make_unique<TFrmTelaInicial>(nullptr); }},
    {"editor", [] { return std::make_unique<TFrmChat>(nullptr); }},
    {"quiz window", [] { return std::make_unique<TFrmPerguntas>(nullptr); }},
};

} // namespace

TEST(PaginasDePublicidade, PageKeepsClearOfTheWindowsVisibleEdge)
{
    Harness h;
    ASSERT_FALSE(h.MakeRunFolder().isEmpty());
    for (const Janela& j : Janelas) {
        SCOPED_TRACE(j.nome);
        const std::unique_ptr<TForm> janela = j.criar();
        auto* navegador = janela->findChild<TWebBrowser*>(QStringLiteral("WebBrowser1"));
        ASSERT_NE(navegador, nullptr);
        // The page is read after the browser's first paint, so the window need not be shown.
        navegador->grab();
        QCoreApplication::processEvents();
        ASSERT_FALSE(navegador->LoadedFile().isEmpty());
        const QImage imagem = navegador->grab().toImage();

        // What the window lets the player see of the page: the browser's text area within the
        // window's client area, in the browser's own coordinates.
        const QRect naJanela = navegador->geometry().intersected(janela->rect());
        const QRect visivel = navegador->viewport()->geometry() & naJanela.translated(-navegador->pos());
        ASSERT_GT(visivel.width(), 2 * MargemMinima);

        const QColor fundo = navegador->document()->rootFrame()->frameFormat().background().color();
        int ultimaColuna = -1;
        for (int y = visivel.top(); y <= visivel.bottom(); ++y)
            for (int x = visivel.right(); x > ultimaColuna; --x)
                if (imagem.pixelColor(x, y) != fundo) {
                    ultimaColuna = x;
                    break;
                }
        ASSERT_GE(ultimaColuna, visivel.left()) << "the page draws something";
        EXPECT_GE(visivel.right() - ultimaColuna, MargemMinima)
            << "the page's last drawn column is " << ultimaColuna << ", the visible edge " << visivel.right() + 1;
        // The page fits its browser: no scroll bar, nothing below the fold.
        EXPECT_EQ(navegador->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(navegador->horizontalScrollBar()->maximum(), 0);
    }
}
