/*
 * Looks up the program's stored pictures by holder and index and keeps each result for the rest of
 * the run. picture() first rejects indexes outside the holder's range and the four empty boxes. It
 * then returns a cached image if one exists; otherwise it tries the baked image, then a sheet read
 * from the embedded resources and rendered, then the picture drawn in code. Whichever comes out is
 * cached, a null image included. pictureExists and pictureSource apply the same range and
 * empty-box rules.
 */
#include "PictureRegistry.h"

#include "Baked.h"
#include "Drawn.h"
#include "Sheet.h"

#include <QFile>
#include <map>
#include <utility>

namespace resources {

namespace {
// Sheets are embedded under :/pictures, one file each, named by holder form and control.
QString sourcePath(Holder holder, int index) {
    // Only three holders map every index to a file. A display-settings index goes through the
    // names table, and its index 0, like every index of the other holders, gets no path and so
    // falls through to a drawn picture. Example: ExpPage 10 gives
    // :/pictures/frmExpImages/picExp10.txt.
    switch (holder) {
        case Holder::ExpHeading: return QString(":/pictures/frmExpImages/picHdg%1.txt").arg(index);
        case Holder::ExpPage: return QString(":/pictures/frmExpImages/picExp%1.txt").arg(index);
        case Holder::Gallery: return QString(":/pictures/frmHoldPictures/picGallery%1.txt").arg(index);
        case Holder::DpiSettings: {
            static const char* names[] = {"", "picWinXP", "picWinVista", "picWin7"};
            if (index >= 1 && index <= 3) return QString(":/pictures/frmDPIAlert/%1.txt").arg(names[index]);
            return {};
        }
        default: return {};
    }
}

bool emptyBox(Holder holder, int index) { return holder == Holder::ExpPage && index >= 37 && index <= 40; }

// The holders with a single control (the result signs and the logo) accept index 0 only.
bool validIndex(Holder holder, int index) {
    switch (holder) {
        case Holder::ExpHeading: return index >= 1 && index <= 5;
        case Holder::ExpPage: return index >= 1 && index <= 40;
        case Holder::Gallery: return index >= 0 && index <= 26;
        case Holder::AnswerLetter: return index >= 1 && index <= 5;
        case Holder::DpiSettings: return index >= 0 && index <= 3;
        default: return index == 0;
    }
}

// Function-local static, so the map is built on first use and lives until exit; entries are never
// removed.
std::map<std::pair<Holder, int>, QImage>& cache() {
    static std::map<std::pair<Holder, int>, QImage> pictures;
    return pictures;
}
}  // namespace

std::optional<std::string> pictureSource(Holder holder, int index) {
    if (!validIndex(holder, index) || emptyBox(holder, index)) return std::nullopt;
    QString path = sourcePath(holder, index);
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
}

std::string pictureName(Holder holder, int index) {
    // The holder's ordinal picks the entry, so this list must stay in the order of Holder's
    // enumerators.
    const char* names[] = {"frmExpImages.picHdg", "frmExpImages.picExp", "frmHoldPictures.picGallery",
                           "frmKW.picAnswer",     "frmCorrect.picCorrect", "frmCorrect.picIncorrect",
                           "frmLogo.Picture1",    "frmDPIAlert"};
    return std::string(names[static_cast<int>(holder)]) + "(" + std::to_string(index) + ")";
}

bool pictureExists(Holder holder, int index) {
    if (!validIndex(holder, index)) return false;
    // An empty box counts as existing without being drawn; any other index is drawn and cached
    // just to test that the result is non-null.
    return emptyBox(holder, index) || !picture(holder, index).isNull();
}

QImage picture(Holder holder, int index) {
    if (!validIndex(holder, index) || emptyBox(holder, index)) return {};
    auto key = std::make_pair(holder, index);
    auto found = cache().find(key);
    // QImage is implicitly shared, so every lookup hands out the same pixel data as the first.
    if (found != cache().end()) return found->second;
    QImage img = bakedPicture(holder, index);
    if (img.isNull()) {
        if (auto source = pictureSource(holder, index)) img = renderSheet(*source, pictureName(holder, index)).image();
        else img = drawnPicture(holder, index);
    }
    cache().emplace(key, img);
    return img;
}

}  // namespace resources
