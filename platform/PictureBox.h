#pragma once
#include "Surface.h"

#include <QRegion>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace platform {

// Places a control in twips (controls on a form) or in pixels (controls inside a
// picture box that measures in pixels).
void placeTwips(QWidget* w, double left, double top, double width, double height);
void moveTwips(QWidget* w, double left, double top);
double leftTwips(const QWidget* w);
double topTwips(const QWidget* w);
double widthTwips(const QWidget* w);
double heightTwips(const QWidget* w);
int twipsToPixels(double twips);  // nearest pixel, halves to even
// A control's font as the forms name it.
void setControlFont(QWidget* w, const FontSpec& f);
// A control's back colour (its area is filled) and text colour, as the forms name them.
void setBackground(QWidget* w, Colour c);
void setTextColour(QWidget* w, Colour c);

// Controls that come and go as `panel` is redrawn (a hint beside it, a caption
// giving way to a button), all of one parent: each such change repaints the
// rectangle that bounds the panel and the controls, so that the window puts one
// rectangle on the screen instead of the strips the pieces cut each other into.
// The panel itself is repainted as its drawing asks, which is what makes the
// rectangle whole where it is redrawn in the same action.
void repaintWithPanel(QWidget* panel, std::initializer_list<QWidget*> controls);

// A picture box: a widget that shows a Surface and reports clicks. The surface is
// the inner area (inside the border); it keeps its drawing while hidden. Controls
// that a picture box contains are children of canvas(), so that their positions
// count from the inner area as the forms expect.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, std::string name = {});

    // A hidden widget gets its resize event only when shown, so the surface
    // follows the widget's size here, where every drawing starts.
    Surface& surface() {
        fitSurface();
        return surface_;
    }
    const Surface& surface() const {
        const_cast<PictureBox*>(this)->fitSurface();
        return surface_;
    }
    // Fits the surface to the box's size now (placeTwips does it for picture boxes).
    void syncSurface();

    // 0 none, 1 a fixed single (sunken) border of kBorderPixels.
    static constexpr int kBorderPixels = 2;
    void setBorderStyle(int style);
    int borderStyle() const { return borderStyle_; }

    // When set, the box takes the size of the picture put into it.
    void setAutoSize(bool on) { autoSize_ = on; }
    void setPicture(const QImage& picture, std::string sourceName = {});

    void refresh();  // shows what the surface holds now
    QWidget* canvas() const { return canvas_; }

    // Showing or hiding the box settles a hide still due (hideUnlessShownAgain).
    void setVisible(bool visible) override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void fitSurface();
    // Asks for the canvas to be painted again, less what other picture boxes cover of it.
    void updateUncovered();
    Surface surface_;
    std::vector<QRect> coveredBy_;  // what updateUncovered() found last, and left
    QRect coveredArea_;
    QRegion uncovered_;
    QWidget* canvas_ = nullptr;
    int borderStyle_ = 1;
    bool autoSize_ = false;
};

}  // namespace platform
