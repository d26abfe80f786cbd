#include "gui/main/ImageModule.h"

#include "gui/widgets/GlyphIconEngine.h"

#include <QResource>
#include <algorithm>
#include <iterator>

TdmImg24Icons* dmImg24Icons = nullptr;

namespace {

struct ImageEntry
{
    int index;
    const char* name;
    char32_t glyph; // code point in the Material Icons font
};

// Every index a window uses, with the picture it shows.
constexpr ImageEntry kImages[] = {
    {0, "ic_power_settings_new_black_24dp_1x", 0xe8ac},
    {1, "ic_check_black_24dp_1x", 0xe5ca},
    {2, "ic_clear_black_24dp_1x", 0xe14c},
    {3, "ic_arrow_back_black_24dp_1x", 0xe5c4},
    {4, "ic_arrow_forward_black_24dp_1x", 0xe5c8},
    {16, "ic_file_download_black_24dp_1x", 0xe2c4},
    {22, "ic_menu_black_24dp_1x", 0xe5d2},
    {23, "ic_insert_drive_file_black_24dp_1x", 0xe24d},
    {24, "ic_create_black_24dp_1x", 0xe150},
    {25, "ic_save_black_24dp_1x", 0xe161},
    {26, "ic_delete_black_24dp_1x", 0xe872},
    {28, "ic_settings_black_24dp_1x", 0xe8b8},
    {37, "ic_help_outline_black_24dp_1x", 0xe8fd},
    {39, "ic_info_outline_black_24dp_1x", 0xe88f},
    {50, "ic_palette_black_24dp_1x", 0xe40a},
    {55, "ic_undo_black_24dp_1x", 0xe166},
    {74, "ic_mail_outline_black_24dp_1x", 0xe0e1},
    {153, "ic_picture_as_pdf_black_24dp_1x", 0xe415},
};

const ImageEntry* findImage(int index)
{
    const auto found = std::find_if(std::begin(kImages), std::end(kImages),
                                    [index](const ImageEntry& entry) { return entry.index == index; });
    return found == std::end(kImages) ? nullptr : found;
}

// The font is used straight from the program's own copy, not looked up by
// its family name: an icon font of the same name installed on the system
// would be taken in its place, and a compressed one costs the start-up its
// unpacking. Stored uncompressed, it is read where it lies in the program
// instead of being copied.
QRawFont loadIconFont()
{
    const QResource font(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    if (font.compressionAlgorithm() != QResource::NoCompression)
        return QRawFont(font.uncompressedData(), ImageList::kImageSize);
    return QRawFont(QByteArray::fromRawData(reinterpret_cast<const char*>(font.data()), font.size()),
                    ImageList::kImageSize);
}

} // namespace

ImageList::ImageList()
    : m_font(loadIconFont())
{
}

QIcon ImageList::icon(int index) const
{
    const ImageEntry* entry = findImage(index);
    return entry ? QIcon(new GlyphIconEngine(m_font, entry->glyph)) : QIcon();
}

QString ImageList::imageName(int index) const
{
    const ImageEntry* entry = findImage(index);
    return entry ? QString::fromLatin1(entry->name) : QString();
}
