// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/base/layout_reserve.h"

#include <QTextLayout>

#ifdef PELMORA_QT_TEXT_ENGINE
#include <private/qtextengine_p.h>

#include <cstdlib>
#include <cstring>
#endif

#ifdef PELMORA_QT_TEXT_ENGINE

namespace {

// A layout's memory is one block: the characters' attributes and the log clusters first, then
// the glyphs' five arrays one after the other, each as long as the room (offsets, glyph ids,
// advances, justifications, attributes).
bool LaidOutAsExpected(const QTextEngine::LayoutData& data) {
    if (data.memory_on_stack || !data.memory || data.layoutState != QTextEngine::LayoutEmpty)
        return false;
    const QGlyphLayout& glyphs = data.glyphLayout;
    const char* base = reinterpret_cast<const char*>(data.memory);
    const char* first = reinterpret_cast<const char*>(glyphs.offsets);
    const std::size_t room = static_cast<std::size_t>(glyphs.numGlyphs);
    const std::size_t size = static_cast<std::size_t>(data.allocated) * sizeof(void*);
    const char* clusters = reinterpret_cast<const char*>(data.logClustersPtr);
    if (first < base || clusters < base || clusters >= first ||
        static_cast<std::size_t>(first - base) + room * QGlyphLayout::SpaceNeeded > size)
        return false;
    const QGlyphLayout expected(const_cast<char*>(first), glyphs.numGlyphs);
    return expected.glyphs == glyphs.glyphs && expected.advances == glyphs.advances &&
           expected.justifications == glyphs.justifications &&
           expected.attributes == glyphs.attributes;
}

} // namespace

std::size_t GiveBackUnusedGlyphRoom(QTextLayout* layout) {
    QTextEngine* engine = layout ? layout->engine() : nullptr;
    QTextEngine::LayoutData* data = engine ? engine->layoutData : nullptr;
    if (!data || !LaidOutAsExpected(*data)) return 0;
    const int used = data->used;
    const int room = data->glyphLayout.numGlyphs;
    const auto count = static_cast<std::size_t>(used);
    if (used <= 0 || used >= room) return 0;

    // The arrays move towards the block's start in their order: each lands where only arrays
    // already moved, or its own old place, were.
    char* base = reinterpret_cast<char*>(data->memory);
    char* first = data->glyphLayout.data();
    const std::size_t head = static_cast<std::size_t>(first - base);
    const QGlyphLayout old = data->glyphLayout;
    const QGlyphLayout kept(first, used);
    std::memmove(kept.glyphs, old.glyphs, count * sizeof(glyph_t));
    std::memmove(kept.advances, old.advances, count * sizeof(QFixed));
    std::memmove(kept.justifications, old.justifications, count * sizeof(QGlyphJustification));
    std::memmove(kept.attributes, old.attributes, count * sizeof(QGlyphAttributes));
    data->glyphLayout = kept;

    // The same two words of margin as Qt leaves after the glyphs.
    const std::size_t words = (head + count * QGlyphLayout::SpaceNeeded) / sizeof(void*) + 2;
    const std::size_t before = static_cast<std::size_t>(data->allocated) * sizeof(void*);
    auto* smaller = static_cast<void**>(std::realloc(data->memory, words * sizeof(void*)));
    if (!smaller) return 0; // the glyphs stay, packed, in the block as it was
    char* moved = reinterpret_cast<char*>(smaller);
    data->logClustersPtr = reinterpret_cast<unsigned short*>(
        moved + (reinterpret_cast<char*>(data->logClustersPtr) - base));
    data->memory = smaller;
    data->allocated = static_cast<decltype(data->allocated)>(words);
    data->glyphLayout = QGlyphLayout(moved + head, used);
    return before - words * sizeof(void*);
}

#else

std::size_t GiveBackUnusedGlyphRoom(QTextLayout*) { return 0; }

#endif
