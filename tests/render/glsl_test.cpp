// The render programs' sources, checked by the reference compiler (glslangValidator, Debian's
// glslang-tools) in both dialects: the GLES one never meets a GLES driver on a desktop run, so this
// is where a construct GLES lacks is caught.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/gl_programs.h"
#include "tests/harness/prerequisite.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

// glslangValidator's exit status on source written to a file of that name (the suffix names the
// stage); its words go to output.
int fValidate(const std::string& folder, const std::string& name, const std::string& source, std::string& output) {
    const std::string path = folder + "/" + name, report = path + ".txt";
    std::ofstream(path) << source;
    const int status = std::system(("glslangValidator '" + path + "' > '" + report + "' 2>&1").c_str());
    std::ifstream in(report);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool fHasValidator() { return std::system("glslangValidator --version > /dev/null 2>&1") == 0; }

}  // namespace

TEST(GlslSources, EveryProgramPassesTheReferenceCompilerInBothDialects) {
    if (!fHasValidator()) KC_PREREQUISITE_MISSING() << "glslangValidator (glslang-tools) is not installed";
    KC_TEMP_FOLDER temp;
    std::string output;
    // The check itself can fail: a desktop-only construct under the GLES preamble is refused.
    EXPECT_NE(fValidate(temp.path, "refused.frag",
                        "#version 300 es\nprecision highp float;\nout vec4 c;\n"
                        "void main() { c = vec4(gl_FragCoord.xy, 0.0, 1.0) * texture2D; }\n",
                        output),
              0)
        << output;
    for (KC_GL_PROGRAM program : GL_PROGRAMS)
        for (KC_GLSL dialect : GLSL_DIALECTS)
            for (KC_GL_STAGE stage : {KC_GL_STAGE::VERTEX, KC_GL_STAGE::FRAGMENT}) {
                const std::string name = std::string(program == KC_GL_PROGRAM::BATCH ? "batch" : "points") +
                                         (dialect == KC_GLSL::ES ? "_es" : "_desktop") +
                                         (stage == KC_GL_STAGE::VERTEX ? ".vert" : ".frag");
                const std::string source = fGlslSource(program, stage, dialect);
                EXPECT_EQ(source.rfind(dialect == KC_GLSL::ES ? "#version 300 es\n" : "#version 330 core\n", 0), 0u)
                    << name;
                EXPECT_EQ(fValidate(temp.path, name, source, output), 0) << name << "\n" << source << output;
            }
}
