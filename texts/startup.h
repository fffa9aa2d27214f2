// The one text shown before the dictionary can help: the runtime did not load.
#pragma once

inline constexpr const char16_t* pythonMissingCaption = u"Орвел-1 · Python";

// Russian for every language but Kazakh: the message exists only in these two.
inline const char16_t* pythonMissingMessage(bool kazakh) {
    return kazakh ? u"Python жүктелмеді. ZIP мұрағатын толық шығарып, runtime қалтасын EXE "
                    u"файлының жанында қалдырыңыз."
                  : u"Не удалось загрузить Python. Распакуйте весь ZIP, сохранив папку runtime "
                    u"рядом с EXE.";
}
