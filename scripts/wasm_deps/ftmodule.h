// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

/* The FreeType modules of the browser build: the game opens one TrueType font and draws it
 * anti-aliased, so the other font formats, the PostScript hinter and the auto-hinter (which
 * FreeType uses only for fonts without their own hinting programs) are left out. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
