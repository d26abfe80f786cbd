#pragma once

#include <QRawFont>
#include <QIcon>
#include <QString>

// The shared list of 24 x 24 icons; windows take their button and menu images
// from it by index. The pictures are glyphs of the Material Design icon font
// (Apache-2.0), which the program carries as a resource.
class ImageList
{
public:
    ImageList();

    // The icon at an index; an index that holds no picture gives a null icon.
    QIcon icon(int index) const;
    // The picture's name, such as "ic_menu_black_24dp_1x"; empty when none.
    QString imageName(int index) const;
    static constexpr int kImageSize = 24;

private:
    QRawFont m_font;
};

// The image module. It must exist before any window that uses its images.
class TdmImg24Icons
{
public:
    ImageList sailGoogle;
};

extern TdmImg24Icons* dmImg24Icons;
