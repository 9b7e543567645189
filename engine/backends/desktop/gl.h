// The OpenGL ES 3.0 entry points the renderer uses, loaded through SDL once a context is
// current (no loader library: the same code serves GLX, EGL and a later Android build).
#pragma once
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace engine::gl {

// The one table of GL functions. Each row gives the pointer type, the name inside engine::gl and
// the symbol to look up. It is expanded three times: to declare the pointers below, to define them
// in gl.cpp and to fill them in load(). A new function therefore needs just one new row. The type
// must belong to the symbol, because load() casts the address and the compiler cannot check the
// match. No row is optional: a single symbol the driver lacks makes load() return false, and
// DesktopBackend::open() then fails.
#define HAGWEN_GL_FUNCTIONS(X)                                                                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                              \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                            \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                    \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                     \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                                  \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                               \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)                                     \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                    \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)                \
    X(PFNGLCLEARPROC, Clear, glClear)                                                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                                    \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf, glClearDepthf)                                                 \
    X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                                                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                           \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                              \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                          \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                            \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                           \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                         \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                              \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                        \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                            \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                       \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                       \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                                    \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                              \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced)                   \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)             \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                                \
    X(PFNGLFLUSHPROC, Flush, glFlush)                                                                   \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                                       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)             \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                    \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                     \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                                  \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)                                        \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                     \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                                          \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                              \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                  \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                 \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                            \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                 \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                                 \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                                    \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)                         \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                              \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                                    \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                       \
    X(PFNGLUNIFORM1UIPROC, Uniform1ui, glUniform1ui)                                                    \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                                       \
    X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                                       \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                                                    \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                                       \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                                                    \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, glUniformMatrix3fv)                                  \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                  \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                    \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor)                         \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, VertexAttribIPointer, glVertexAttribIPointer)                      \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                         \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)

// The row for Clear expands to "extern PFNGLCLEARPROC Clear;". The extern matters: the header is
// included by several source files, and without it each of them would define its own pointers and
// the link would fail on duplicates. The semicolon is part of this macro because the rows of the
// table have none.
#define HAGWEN_GL_DECLARE(type, name, symbol) extern type name;
// There is one set of pointers for the whole program. They stay null until load() has run with a
// context current, and calling through a null pointer crashes, so GL work such as
// GlRenderer::init() has to come after load(). Because the set is shared, loading again replaces
// the addresses for all users at once.
HAGWEN_GL_FUNCTIONS(HAGWEN_GL_DECLARE)
#undef HAGWEN_GL_DECLARE

/// Loads every entry point with `getProc` (SDL_GL_GetProcAddress). False with the first
/// missing name in `missing`.
bool load(void* (*getProc)(const char*), const char*& missing);

} // namespace engine::gl
