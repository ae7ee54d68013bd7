/*
 * Keeps the chart's display texts as writable global strings and fills them from one built-in
 * English table. PlotConstInitialize sets the line separator first and then has PlotSetConstants
 * walk the table, expand each English value and store it through the row's pointer. PlotMsgCount,
 * PlotMsgAt and PlotMsgName open the same table by index, so that callers can list the texts and
 * overwrite them, for instance with a translation. The texts are empty before initialization and
 * again after PlotConstFinalize. A new text needs both a variable and a table row, or it stays
 * empty.
 */
#include "chart/PlotConst.h"

#include <iterator>

// The separator that English() writes where a table value has "\n". It is empty until
// PlotConstInitialize sets it, and running PlotSetConstants before that would turn
// "Horizontal\nBar" into "HorizontalBar".
std::string NewLine;
// Starts null, and neither PlotConstInitialize nor PlotConstFinalize touches it. A list stored
// here has to be created and released by other code, and readers must allow for null.
TStringList* PlotEnglishLanguage = nullptr;
// Also null until a list is assigned. PlotSetConstants doesn't consult it: that call writes the
// English values whatever this points to.
TStringList* PlotLanguage = nullptr;
// This flag isn't part of the table, so PlotSetConstants brings back the English texts without
// resetting it. Code that changes it for one language has to change it back itself.
bool PlotLanguageHotKeyAtEnd = false;
// Starts true, and like the flag above it keeps its value when the texts are reset or cleared.
bool PlotLanguageCanUpper = true;

// This is the table's first row, so PlotMsgAt(0) gives the address of this variable and
// PlotMsgName(0) gives "PlotMsg_Test".
std::string PlotMsg_Test;
std::string PlotMsg_LegendFirstValue;
// The limits 0 and 100 are written into the text, and it ends in a bare percent sign. Show it as
// it is: a printf-style formatter would take that sign for the start of a placeholder.
std::string PlotMsg_LegendColorWidth;
// Has no placeholder, unlike the next text, which takes the name of the rejected source as its one
// %s.
std::string PlotMsg_SeriesSetDataSource;
std::string PlotMsg_SeriesInvDataSource;
std::string PlotMsg_AxisLogDateTime;
std::string PlotMsg_AxisLogNotPositive;
// The percent sign here is part of the wording and is followed by a space and "must", so this text
// mustn't be used as a format string either.
std::string PlotMsg_AxisLabelSep;
// Zero is accepted by the wording, which asks for >= 0; the message fits negative increments
// alone.
std::string PlotMsg_AxisIncrementNeg;
// States the same rule as PlotMsg_AxisMaxMin, seen from the minimum's side. Equal values satisfy
// both wordings.
std::string PlotMsg_AxisMinMax;
std::string PlotMsg_AxisMaxMin;
// A base of 1 is excluded because a logarithm to base b divides by ln(b), and ln(1) is 0. Bases
// between 0 and 1 meet the wording.
std::string PlotMsg_AxisLogBase;
// The wording lets zero through, so a check that reports this text should reject negative counts
// and nothing else.
std::string PlotMsg_MaxPointsPerPage;
std::string PlotMsg_CircularSeries;
// Takes two strings, in this order: with "20" and "80" it reads "20 of 80". A translation has to
// keep both placeholders.
std::string PlotMsg_DefaultPercentOf;
// The two-line form of the text above. Its "\n" is replaced on loading, so the stored value has a
// carriage return between the first %s and "of", not a line feed.
std::string PlotMsg_DefaultPercentOf2;
// A number pattern, not a sentence: # stands for an optional digit and 0 for a required one. A
// translation should alter it just to change how numbers look.
std::string PlotMsg_DefPercentFormat;
// In this pattern the comma asks for digit grouping and the three # after the point allow up to
// three decimals.
std::string PlotMsg_DefValueFormat;
// The table escapes the quotes, so the stored pattern really contains "x10" with its double
// quotes. They mark it as literal text inside the pattern and must survive editing.
std::string PlotMsg_DefLogValueFormat;
std::string PlotMsg_AxisTitle;
std::string PlotMsg_AxisLabels;
// The bounds 0 and 60 are fixed words of the message, not placeholders. If the accepted range
// changes, this text must be changed with it.
std::string PlotMsg_RefreshInterval;
std::string PlotMsg_SeriesParentNoSelf;
// Has the same English value as PlotMsg_Line. They are separate variables, so a translation can
// use different words for the two uses, and changing one leaves the other alone.
std::string PlotMsg_GalleryLine;
std::string PlotMsg_GalleryPoint;
std::string PlotMsg_GalleryArea;
std::string PlotMsg_GalleryBar;
// Spread over two lines: after loading, "Horizontal", one carriage return and "Bar" make 14
// characters. Code that searches for a line feed won't find one.
std::string PlotMsg_GalleryHorizBar;
std::string PlotMsg_Stack;
std::string PlotMsg_GalleryPie;
std::string PlotMsg_GalleryCircled;
std::string PlotMsg_GalleryFastLine;
// Broken after "Horizontal" in the same way as PlotMsg_GalleryHorizBar, giving 15 characters with
// the separator.
std::string PlotMsg_GalleryHorizLine;
// The eight sample names have separate variables but stand in consecutive table rows, so a loop
// with PlotMsgAt can start at this row and take the next seven.
std::string PlotMsg_PieSample1;
std::string PlotMsg_PieSample2;
std::string PlotMsg_PieSample3;
std::string PlotMsg_PieSample4;
std::string PlotMsg_PieSample5;
std::string PlotMsg_PieSample6;
std::string PlotMsg_PieSample7;
std::string PlotMsg_PieSample8;
// Holds a font face name, not a caption. Translating it as a word would ask for a font that may
// not exist.
std::string PlotMsg_GalleryLogoFont;
// The single %s receives the name of what is edited, so "Chart1" gives "Editing Chart1".
std::string PlotMsg_Editing;
std::string PlotMsg_GalleryStandard;
std::string PlotMsg_GalleryExtended;
std::string PlotMsg_GalleryFunctions;
// An & marks the next letter as the keyboard shortcut in menus and captions. This text uses D, and
// the two below use P and X, so the three can share one menu without a clash.
std::string PlotMsg_EditChart;
std::string PlotMsg_PrintPreview;
std::string PlotMsg_ExportChart;
std::string PlotMsg_CustomAxes;
// Takes two strings, one before each part of the message, so swapping the arguments still prints
// but misleads the reader. The next text takes just one.
std::string PlotMsg_InvalidEditorClass;
std::string PlotMsg_MissingEditorClass;
std::string PlotMsg_GalleryArrow;
// Unlike PlotMsg_First and its neighbors further down, this and PlotMsg_ExpNext carry a shortcut
// mark. Remove the & before using them where it would be shown literally.
std::string PlotMsg_ExpFinish;
std::string PlotMsg_ExpNext;
std::string PlotMsg_GalleryGantt;
// Ten sample task names in consecutive rows, like the pie samples. Their order in the table is the
// order of the digits, with 10 after 9, which sorting by name wouldn't give.
std::string PlotMsg_GanttSample1;
std::string PlotMsg_GanttSample2;
std::string PlotMsg_GanttSample3;
std::string PlotMsg_GanttSample4;
std::string PlotMsg_GanttSample5;
std::string PlotMsg_GanttSample6;
std::string PlotMsg_GanttSample7;
std::string PlotMsg_GanttSample8;
std::string PlotMsg_GanttSample9;
std::string PlotMsg_GanttSample10;
std::string PlotMsg_ChangeSeriesTitle;
// Ends in a colon because it labels an input; PlotMsg_ChangeSeriesTitle is the matching heading
// without one.
std::string PlotMsg_NewSeriesTitle;
std::string PlotMsg_DateTime;
std::string PlotMsg_TopAxis;
std::string PlotMsg_BottomAxis;
std::string PlotMsg_LeftAxis;
std::string PlotMsg_RightAxis;
// The question mark and the space before it belong to the text, so the caller supplies just the
// name: "Series1" gives "Delete Series1 ?".
std::string PlotMsg_SureToDelete;
// Shares the shortcut letter M with PlotMsg_ValuesFormat, so either can label the same field
// without the key changing.
std::string PlotMsg_DateTimeFormat;
// PlotMsg_ThemeDefault has the same English value but its own variable, so a change here doesn't
// reach the theme list.
std::string PlotMsg_Default;
std::string PlotMsg_ValuesFormat;
std::string PlotMsg_Maximum;
std::string PlotMsg_Minimum;
// The placeholder stands in the middle of the phrase, so a translation can move it to suit its
// word order but must keep it.
std::string PlotMsg_DesiredIncrement;
// The %s takes the reason for the refusal, so the caller needs a readable explanation at hand
// before it formats this text.
std::string PlotMsg_IncorrectMaxMinValue;
// The square brackets and hh:mm:ss are shown to the user as they are; nothing is substituted into
// this text.
std::string PlotMsg_EnterDateTime;
std::string PlotMsg_SureToApply;
std::string PlotMsg_SelectedSeries;
std::string PlotMsg_RefreshData;
// A number kept as text, so a language can choose another size. It has to be converted before use,
// and it holds no digits before initialization or after PlotConstFinalize.
std::string PlotMsg_DefaultFontSize;
// Also a number as text, as is the height below. A replacement must consist of digits if the
// reader is to convert it.
std::string PlotMsg_DefaultEditorSize;
std::string PlotMsg_DefaultEditorHeight;
std::string PlotMsg_FunctionAdd;
std::string PlotMsg_FunctionSubtract;
std::string PlotMsg_FunctionMultiply;
std::string PlotMsg_FunctionDivide;
std::string PlotMsg_FunctionHigh;
std::string PlotMsg_FunctionLow;
std::string PlotMsg_FunctionAverage;
std::string PlotMsg_GalleryShape;
std::string PlotMsg_GalleryBubble;
// The English value is "Copy", not "None", so the name doesn't tell what is displayed.
// PlotMsg_None is the text that reads "(none)".
std::string PlotMsg_FunctionNone;
std::string PlotMsg_None;
// The braces form a Pascal comment. If this goes into Pascal source, dropping either brace in a
// translation would break that source.
std::string PlotMsg_PrivateDeclarations;
std::string PlotMsg_PublicDeclarations;
// A font face name that belongs with PlotMsg_DefaultFontSize; a language whose letters the font
// lacks can replace both.
std::string PlotMsg_DefaultFontName;
// The wording excludes zero, unlike the >= 0 messages for increments and points per page.
std::string PlotMsg_CheckPointerSize;
std::string PlotMsg_About;
// This and the next two names lack the PlotMsg_ prefix but have ordinary table rows. Code that
// filters names by that prefix would pass over them, though PlotSetConstants and PlotConstFinalize
// treat them like the rest.
std::string tcAdditional;
std::string tcDControls;
std::string tcQReport;
std::string PlotMsg_DataSet;
// The form of PlotMsg_DataSet for labeling an input, with a shortcut mark and a colon added. Don't
// use it where the bare word is wanted.
std::string PlotMsg_AskDataSet;
std::string PlotMsg_SingleRecord;
std::string PlotMsg_AskDataSource;
std::string PlotMsg_Summary;
// A validation message in spite of its name, which resembles the captions such as
// PlotMsg_FunctionAdd. The wording accepts a period of zero.
std::string PlotMsg_FunctionPeriod;
// Its English value is "Business", so searching the table for the word "Wizard" doesn't find it.
std::string PlotMsg_WizardTab;
std::string PlotMsg_PlotChartWizard;
std::string PlotMsg_ClearImage;
std::string PlotMsg_BrowseImage;
std::string PlotMsg_WizardSureToClose;
// The field's name replaces %s, so "Price" gives "Field Price does not exist".
std::string PlotMsg_FieldNotFound;
// Reads "Depth Right" in English, the counterpart of "Depth Top" in PlotMsg_DepthTopAxis, although
// the name mentions no side.
std::string PlotMsg_DepthAxis;
std::string PlotMsg_PieOther;
std::string PlotMsg_ShapeGallery1;
std::string PlotMsg_ShapeGallery2;
std::string PlotMsg_ValuesX;
std::string PlotMsg_ValuesY;
// Repeats the English value of PlotMsg_GalleryPie under a separate variable, as PlotMsg_ValuesBar
// does for PlotMsg_GalleryBar. Updating one of a pair doesn't update the other.
std::string PlotMsg_ValuesPie;
std::string PlotMsg_ValuesBar;
std::string PlotMsg_ValuesAngle;
std::string PlotMsg_ValuesGanttStart;
std::string PlotMsg_ValuesGanttEnd;
// Written as one word in English, like "EndX" and "EndY" below, so it looks more like an
// identifier than a caption. Code that compares against it needs that exact spelling.
std::string PlotMsg_ValuesGanttNextTask;
std::string PlotMsg_ValuesBubbleRadius;
std::string PlotMsg_ValuesArrowEndX;
std::string PlotMsg_ValuesArrowEndY;
std::string PlotMsg_Legend;
std::string PlotMsg_Title;
std::string PlotMsg_Foot;
std::string PlotMsg_Period;
std::string PlotMsg_PeriodRange;
// The placeholder is inside the phrase and the colon ends it, so the value the user chooses
// belongs after the text, not in it.
std::string PlotMsg_CalcPeriod;
std::string PlotMsg_SmallDotsPen;
// The extension *.plc is spelled out in this message and in the two after it. A change of
// extension has to be made in all three.
std::string PlotMsg_InvalidPlotFile;
std::string PlotMsg_WrongPlotFileFormat;
std::string PlotMsg_EmptyPlotFile;
std::string PlotMsg_ChartAxesCategoryName;
std::string PlotMsg_ChartAxesCategoryDesc;
std::string PlotMsg_ChartWallsCategoryName;
std::string PlotMsg_ChartWallsCategoryDesc;
std::string PlotMsg_ChartTitlesCategoryName;
std::string PlotMsg_ChartTitlesCategoryDesc;
std::string PlotMsg_Chart3DCategoryName;
std::string PlotMsg_Chart3DCategoryDesc;
// The English value is "Custom " with a space at its end, which English() copies like any other
// character. That lets a word be appended directly; trimming the value would run the two together.
std::string PlotMsg_CustomAxesEditor;
std::string PlotMsg_Series;
std::string PlotMsg_SeriesList;
// Takes two integers, the current page and then the total: 2 and 5 give "Page 2 of 5". Passing
// strings would not match the %d placeholders.
std::string PlotMsg_PageOfPages;
// Takes one integer and prints it without scaling, so 2048 gives "2048 bytes".
std::string PlotMsg_FileSize;
std::string PlotMsg_First;
std::string PlotMsg_Prior;
// Plain "Next", while PlotMsg_ExpNext reads "&Next >". They aren't interchangeable on a control
// that interprets the &.
std::string PlotMsg_Next;
std::string PlotMsg_Last;
std::string PlotMsg_Insert;
std::string PlotMsg_Delete;
std::string PlotMsg_Edit;
std::string PlotMsg_Post;
std::string PlotMsg_Cancel;
// The parentheses are part of the value, as in "(none)" and "(image)". They set such entries apart
// from real names in a list.
std::string PlotMsg_All;
std::string PlotMsg_Index;
std::string PlotMsg_Text;
// Begins in lower case, which suits a phrase that continues another word or a menu entry. The
// shortcut letter is B.
std::string PlotMsg_AsBMP;
// A file dialog filter is a description, a bar and a pattern. The part after the bar selects the
// files; the "(*.bmp)" before it is there for the reader, so both must be changed together.
std::string PlotMsg_BMPFilter;
std::string PlotMsg_AsEMF;
std::string PlotMsg_EMFFilter;
std::string PlotMsg_ExportPanelNotSet;
std::string PlotMsg_Normal;
std::string PlotMsg_NoBorder;
std::string PlotMsg_Dotted;
std::string PlotMsg_Colors;
std::string PlotMsg_Filled;
std::string PlotMsg_Marks;
std::string PlotMsg_Stairs;
std::string PlotMsg_Points;
std::string PlotMsg_Height;
std::string PlotMsg_Hollow;
std::string PlotMsg_Point2D;
std::string PlotMsg_Triangle;
std::string PlotMsg_Star;
std::string PlotMsg_Circle;
std::string PlotMsg_DownTri;
std::string PlotMsg_Cross;
std::string PlotMsg_Diamond;
std::string PlotMsg_NoLines;
// Contains a percent sign at the end, so print it as plain text and don't pass it to a formatter
// as the format.
std::string PlotMsg_Stack100;
std::string PlotMsg_Pyramid;
std::string PlotMsg_Ellipse;
std::string PlotMsg_InvPyramid;
std::string PlotMsg_Sides;
std::string PlotMsg_SideAll;
std::string PlotMsg_Patterns;
std::string PlotMsg_Exploded;
std::string PlotMsg_Shadow;
std::string PlotMsg_SemiPie;
std::string PlotMsg_Rectangle;
std::string PlotMsg_VertLine;
std::string PlotMsg_HorizLine;
std::string PlotMsg_Line;
std::string PlotMsg_Cube;
std::string PlotMsg_DiagCross;
std::string PlotMsg_CanNotFindTempPath;
std::string PlotMsg_CanNotCreateTempChart;
// The %d takes the numeric mail error code, so the caller has to keep that code until the message
// is built.
std::string PlotMsg_CanNotEmailChart;
// The first integer is the refused index and the second is the highest valid one. For index 7 in a
// series of 5 points it reads "ValueIndex 7 out of bounds (0 to 4)", so pass the count minus 1,
// not the count.
std::string PlotMsg_SeriesDelete;
std::string PlotMsg_NoSeriesSelected;
// Takes an integer and then a string, in that order. PlotMsg_CannotLoadSeriesDataFromURL follows
// the same order, so one call pattern serves both.
std::string PlotMsg_CannotLoadChartFromURL;
std::string PlotMsg_CannotLoadSeriesDataFromURL;
std::string PlotMsg_AsJPEG;
// Its pattern is *.jpg alone, so a dialog using this filter doesn't list files ending in .jpeg.
std::string PlotMsg_JPEGFilter;
std::string PlotMsg_AsGIF;
std::string PlotMsg_GIFFilter;
std::string PlotMsg_AsPNG;
std::string PlotMsg_PNGFilter;
// The shortcut is the last letter, X, as P already marks PlotMsg_AsPNG and both can appear in one
// export menu.
std::string PlotMsg_AsPCX;
std::string PlotMsg_PCXFilter;
std::string PlotMsg_AsVML;
// Uses the pattern *.htm, as do the HTML, JavaScript and HTML5 filters. The extension of a chosen
// file therefore can't tell which of these formats was meant; the filter index can.
std::string PlotMsg_VMLFilter;
std::string PlotMsg_AskLanguage;
std::string PlotMsg_TextFile;
std::string PlotMsg_Gradient;
// The name of the document replaces %s, and the question mark follows it without a space.
std::string PlotMsg_WantToSave;
// Unlike the other filter texts this is a description alone, with no bar and no pattern. Code that
// builds a dialog filter from it must add both.
std::string PlotMsg_NativeFilter;
std::string PlotMsg_Property;
std::string PlotMsg_Value;
std::string PlotMsg_Yes;
std::string PlotMsg_No;
std::string PlotMsg_Image;
std::string PlotMsg_FunctionCustom;
// Marks F as the shortcut, since P is taken by the PNG caption. The PostScript caption below has
// no & and so no shortcut letter.
std::string PlotMsg_AsPDF;
std::string PlotMsg_PDFFilter;
std::string PlotMsg_AsPS;
// The description says PostScript but the pattern is *.eps, so files ending in .ps aren't listed
// by it.
std::string PlotMsg_PSFilter;
// The third gallery text broken after "Horizontal"; it too holds a carriage return once loaded.
std::string PlotMsg_GalleryHorizArea;
std::string PlotMsg_SelfStack;
std::string PlotMsg_DarkPen;
std::string PlotMsg_SelectFolder;
std::string PlotMsg_BDEAlias;
std::string PlotMsg_ADOConnection;
// Carries a shortcut mark on its A, the letter that PlotMsg_BDEAlias uses as well.
std::string PlotMsg_Apply;
std::string PlotMsg_AddNewGroup;
std::string PlotMsg_ChangeGroupName;
std::string PlotMsg_GroupName;
std::string PlotMsg_FunctionMedian;
std::string PlotMsg_FunctionMode;
std::string PlotMsg_Options;
std::string PlotMsg_DepthTopAxis;
std::string PlotMsg_View2D;
std::string PlotMsg_Outline;
// The five text filters are single pairs with one bar each, so they can be joined by bars into one
// dialog filter. Joined in order, the digit in the name equals the 1-based filter index.
std::string PlotMsg_TextFilter1;
std::string PlotMsg_TextFilter2;
std::string PlotMsg_TextFilter3;
// Has the same *.txt pattern as PlotMsg_TextFilter1. Space separated and plain text files are told
// apart by the filter the user picked, not by the file's name.
std::string PlotMsg_TextFilter4;
// Matches all files, so the extension says nothing about the separator in a file picked through
// it.
std::string PlotMsg_TextFilter5;
std::string PlotMsg_XMLFilter;
std::string PlotMsg_HTMLFilter;
// Lists *.xls files alone; a workbook saved as .xlsx doesn't match on the strength of this text.
std::string PlotMsg_ExcelFilter;
std::string PlotMsg_ViewOrthoRight;
std::string PlotMsg_ViewOrthoLeft;
std::string PlotMsg_View3DFront;
std::string PlotMsg_View3DRight;
std::string PlotMsg_View3DLeft;
std::string PlotMsg_AsSVG;
std::string PlotMsg_SVGFilter;
std::string PlotMsg_SubTitle;
std::string PlotMsg_SubFoot;
std::string PlotMsg_FunctionSubset;
std::string PlotMsg_Hexagon;
std::string PlotMsg_AntiAlias;
std::string PlotMsg_Percent;
std::string PlotMsg_Smooth;
std::string PlotMsg_Blur;
std::string PlotMsg_Width;
std::string PlotMsg_Resize;
std::string PlotMsg_Left;
std::string PlotMsg_Top;
std::string PlotMsg_Crop;
std::string PlotMsg_Invert;
// Same English value as PlotMsg_ThemeGrayScale, kept apart so that an image filter and a theme can
// be worded differently.
std::string PlotMsg_GrayScale;
std::string PlotMsg_Mosaic;
std::string PlotMsg_Flip;
std::string PlotMsg_Reverse;
std::string PlotMsg_Brightness;
std::string PlotMsg_Color;
// Three labels in one text, separated by commas without spaces. Code that splits it at the commas
// depends on a translation keeping two commas.
std::string PlotMsg_HueLumSat;
std::string PlotMsg_Sharpen;
std::string PlotMsg_GammaCorrection;
std::string PlotMsg_Emboss;
std::string PlotMsg_Contrast;
std::string PlotMsg_Rotate;
std::string PlotMsg_Back;
std::string PlotMsg_Autosize;
std::string PlotMsg_Mirror;
std::string PlotMsg_Columns;
std::string PlotMsg_Rows;
std::string PlotMsg_Tile;
std::string PlotMsg_Bevel;
std::string PlotMsg_Zoom;
std::string PlotMsg_ThemeDefault;
std::string PlotMsg_ThemePlotChart;
std::string PlotMsg_ThemeExcel;
std::string PlotMsg_ThemeVictorian;
std::string PlotMsg_ThemePastels;
std::string PlotMsg_ThemeSolid;
std::string PlotMsg_ThemeClassic;
std::string PlotMsg_ThemeWeb;
std::string PlotMsg_ThemeModern;
std::string PlotMsg_ThemeRainbow;
std::string PlotMsg_ThemeWinXP;
std::string PlotMsg_ThemeMacOS;
std::string PlotMsg_ThemeWinVista;
std::string PlotMsg_ThemeGrayScale;
std::string PlotMsg_ThemeOpera;
std::string PlotMsg_ThemeWarm;
std::string PlotMsg_ThemeCool;
std::string PlotMsg_MenuFilters;
std::string PlotMsg_CrossTab;
std::string PlotMsg_DBSumEditCaption;
std::string PlotMsg_AsFlex;
// The description speaks of Flex but the pattern selects *.swf, the compiled output rather than
// source files.
std::string PlotMsg_FlexFilter;
std::string PlotMsg_AsXAML;
std::string PlotMsg_XAMLFilter;
std::string PlotMsg_SelectTmpFolder;
std::string PlotMsg_PathAdobeFlexCompiler;
// The one value outside plain ASCII, the degree sign. In UTF-8 it takes two bytes, C2 and B0;
// English() copies byte by byte and neither equals "\n", so the character arrives whole. Its
// length in bytes isn't 1.
std::string PlotPolarDegreeSymbol;
std::string PlotMsg_NewChart;
std::string PlotMsg_RenameChart;
std::string PlotMsg_ChartName;
std::string PlotMsg_SelectTextFile;
std::string PlotMsg_SaveTextFile;
std::string PlotMsg_RecordVideo;
std::string PlotMsg_ChangeToolName;
std::string PlotMsg_NewToolName;
std::string PlotMsg_Change;
std::string PlotMsg_GalleryTernary;
// Reads "Weight" in English, the same as PlotMsg_TernaryMarkWeight; each can be translated without
// the other.
std::string PlotMsg_ValuesWeighting;
std::string PlotMsg_DPI;
// Differs from PlotMsg_DPI in letter case alone, "dpi" against "DPI", so a comparison that ignores
// case can't tell them apart.
std::string PlotMsg_DPIIdentifier;
std::string PlotMsg_ThemeBlack;
std::string PlotMsg_ThemeSpeed;
// Shares the word "Radius" with PlotMsg_ValuesBubbleRadius, so a lookup by English value would be
// ambiguous; the table's names are what tell them apart.
std::string PlotMsg_TernaryMarkRadius;
std::string PlotMsg_TernaryMarkWeight;
std::string PlotMsg_ChangeAnimationName;
std::string PlotMsg_NewAnimationName;
std::string PlotMsg_StraightAll;
std::string PlotMsg_ExpandAnimation;
std::string PlotMsg_ExpandAnimationDesc;
std::string PlotMsg_FunctionSmooth;
std::string PlotMsg_LegendTitle;
std::string PlotMsg_RGB;
std::string PlotMsg_HLS;
std::string PlotMsg_Search;
std::string PlotMsg_GalleryPointError;
std::string PlotMsg_GalleryPoint3DError;
std::string PlotMsg_EquiVolumeVolValues;
// Two sentences with a line break between them. The stored break is a carriage return, which
// browsers treat as ordinary white space in HTML, so visible separate lines would need markup.
std::string PlotMsg_JScriptNonSupportMsg;
std::string PlotMsg_AsJScript;
std::string PlotMsg_JScriptFilter;
std::string PlotMsg_Metro;
std::string PlotMsg_HTML5Canvas;
std::string PlotMsg_HTML5CanvasFilter;
std::string PlotMsg_iOSPalette;
std::string PlotMsg_ServerError;
std::string PlotMsg_ServerCaption;
// Has a shortcut mark on S, which suits a button; the two texts before it have none.
std::string PlotMsg_ExceptionSend;
std::string PlotMsg_JSONFilter;
std::string PlotMsg_ODSFilter;
std::string PlotMsg_Item;
std::string PlotMsg_AndroidPalette;
std::string PlotMsg_Concentric;
std::string PlotMsg_Animate;
std::string PlotMsg_Stop;
std::string PlotMsg_Animation;
std::string PlotMsg_RandomPoints;
std::string PlotMsg_FunctionPareto;
std::string PlotMsg_FunctionCentroid;
std::string PlotMsg_GalleryDonut;
std::string PlotMsg_Data;
std::string PlotMsg_LineAnimation;
std::string PlotMsg_SeriesTransition;
std::string PlotMsg_SeriesAnimTool;
std::string PlotMsg_SeriesAnimationDesc;
std::string PlotMsg_ColorReplacer;
std::string PlotMsg_Equalize;
std::string PlotMsg_Sobel;
std::string PlotMsg_Sepia;
std::string PlotMsg_LookoutPalette;
std::string PlotMsg_SeawashPalette;
std::string PlotMsg_TemplateStackedBars;
std::string PlotMsg_TemplateLineandPoint;
std::string PlotMsg_TemplateConcentricDonuts;
// A complete sentence with no placeholder, while PlotMsg_ExcelSheetEmpty and
// PlotMsg_ExcelRangeMissing each need one string, the sheet or the range concerned.
std::string PlotMsg_ExcelEmptyFile;
std::string PlotMsg_ExcelFile;
std::string PlotMsg_ExcelSheetEmpty;
std::string PlotMsg_ExcelRangeMissing;
std::string PlotMsg_ActivityPalette;
std::string PlotMsg_GalleryActivityGauge;
// The last row of the table, at index PlotMsgCount() - 1. Rows added after it raise the count
// without moving the indexes of earlier texts.
std::string PlotMsg_GalleryEqualizerSeries;

namespace {

// Each text's name, its variable and its English value; a "\n" in the
// English value stands for the line separator NewLine.
struct Entry {
  // Spelled exactly like the variable, so a text can be found by name at run time. PlotMsgName
  // hands out this pointer; it refers to a string literal that lasts as long as the program and
  // mustn't be freed.
  const char* Name;
  // The row is constant but the string it points to is not. That is what lets PlotSetConstants and
  // callers of PlotMsgAt change the text through a read-only table.
  std::string* Text;
  // Stays unchanged when the text is overwritten, which makes it possible to return to English
  // later.
  const char* English;
};

// Each row gives name, address and English value in the order of the fields above. The compiler
// can't tell whether name and address belong together: a copied row with the old address would
// build, leave its own text empty and overwrite another. A row's position is its index, so
// inserting one in the middle shifts those after it; keep names, not indexes, in stored data.
const Entry kTable[] = {
    {"PlotMsg_Test", &PlotMsg_Test, "Test..."},
    {"PlotMsg_LegendFirstValue", &PlotMsg_LegendFirstValue, "First Legend Value must be > 0"},
    {"PlotMsg_LegendColorWidth", &PlotMsg_LegendColorWidth,
     "Legend Color Width must be between 0 and 100 %"},
    {"PlotMsg_SeriesSetDataSource", &PlotMsg_SeriesSetDataSource,
     "No ParentChart to validate DataSource"},
    {"PlotMsg_SeriesInvDataSource", &PlotMsg_SeriesInvDataSource, "No valid DataSource: %s"},
    {"PlotMsg_AxisLogDateTime", &PlotMsg_AxisLogDateTime, "DateTime Axis cannot be Logarithmic"},
    {"PlotMsg_AxisLogNotPositive", &PlotMsg_AxisLogNotPositive,
     "Logarithmic Axis Min and Max values should be >= 0"},
    {"PlotMsg_AxisLabelSep", &PlotMsg_AxisLabelSep, "Labels Separation % must be greater than 0"},
    {"PlotMsg_AxisIncrementNeg", &PlotMsg_AxisIncrementNeg, "Axis increment must be >= 0"},
    {"PlotMsg_AxisMinMax", &PlotMsg_AxisMinMax, "Axis Minimum Value must be <= Maximum"},
    {"PlotMsg_AxisMaxMin", &PlotMsg_AxisMaxMin, "Axis Maximum Value must be >= Minimum"},
    {"PlotMsg_AxisLogBase", &PlotMsg_AxisLogBase, "Axis Logarithmic Base should be <> 1 and > 0"},
    {"PlotMsg_MaxPointsPerPage", &PlotMsg_MaxPointsPerPage, "MaxPointsPerPage must be >= 0"},
    {"PlotMsg_CircularSeries", &PlotMsg_CircularSeries,
     "Circular Series dependences are not allowed"},
    {"PlotMsg_DefaultPercentOf", &PlotMsg_DefaultPercentOf, "%s of %s"},
    {"PlotMsg_DefaultPercentOf2", &PlotMsg_DefaultPercentOf2, "%s\nof %s"},
    {"PlotMsg_DefPercentFormat", &PlotMsg_DefPercentFormat, "##0.## %"},
    {"PlotMsg_DefValueFormat", &PlotMsg_DefValueFormat, "#,##0.###"},
    {"PlotMsg_DefLogValueFormat", &PlotMsg_DefLogValueFormat, "#.0 \"x10\" E+0"},
    {"PlotMsg_AxisTitle", &PlotMsg_AxisTitle, "Axis Title"},
    {"PlotMsg_AxisLabels", &PlotMsg_AxisLabels, "Axis Labels"},
    {"PlotMsg_RefreshInterval", &PlotMsg_RefreshInterval,
     "Refresh Interval must be between 0 and 60"},
    {"PlotMsg_SeriesParentNoSelf", &PlotMsg_SeriesParentNoSelf,
     "Series.ParentChart is not myself!"},
    {"PlotMsg_GalleryLine", &PlotMsg_GalleryLine, "Line"},
    {"PlotMsg_GalleryPoint", &PlotMsg_GalleryPoint, "Point"},
    {"PlotMsg_GalleryArea", &PlotMsg_GalleryArea, "Area"},
    {"PlotMsg_GalleryBar", &PlotMsg_GalleryBar, "Bar"},
    {"PlotMsg_GalleryHorizBar", &PlotMsg_GalleryHorizBar, "Horizontal\nBar"},
    {"PlotMsg_Stack", &PlotMsg_Stack, "Stack"},
    {"PlotMsg_GalleryPie", &PlotMsg_GalleryPie, "Pie"},
    {"PlotMsg_GalleryCircled", &PlotMsg_GalleryCircled, "Circled"},
    {"PlotMsg_GalleryFastLine", &PlotMsg_GalleryFastLine, "Fast Line"},
    {"PlotMsg_GalleryHorizLine", &PlotMsg_GalleryHorizLine, "Horizontal\nLine"},
    {"PlotMsg_PieSample1", &PlotMsg_PieSample1, "Cars"},
    {"PlotMsg_PieSample2", &PlotMsg_PieSample2, "Phones"},
    {"PlotMsg_PieSample3", &PlotMsg_PieSample3, "Tables"},
    {"PlotMsg_PieSample4", &PlotMsg_PieSample4, "Monitors"},
    {"PlotMsg_PieSample5", &PlotMsg_PieSample5, "Lamps"},
    {"PlotMsg_PieSample6", &PlotMsg_PieSample6, "Keyboards"},
    {"PlotMsg_PieSample7", &PlotMsg_PieSample7, "Bikes"},
    {"PlotMsg_PieSample8", &PlotMsg_PieSample8, "Chairs"},
    {"PlotMsg_GalleryLogoFont", &PlotMsg_GalleryLogoFont, "Courier New"},
    {"PlotMsg_Editing", &PlotMsg_Editing, "Editing %s"},
    {"PlotMsg_GalleryStandard", &PlotMsg_GalleryStandard, "Standard"},
    {"PlotMsg_GalleryExtended", &PlotMsg_GalleryExtended, "Extended"},
    {"PlotMsg_GalleryFunctions", &PlotMsg_GalleryFunctions, "Functions"},
    {"PlotMsg_EditChart", &PlotMsg_EditChart, "E&dit Chart..."},
    {"PlotMsg_PrintPreview", &PlotMsg_PrintPreview, "&Print Preview..."},
    {"PlotMsg_ExportChart", &PlotMsg_ExportChart, "E&xport Chart..."},
    {"PlotMsg_CustomAxes", &PlotMsg_CustomAxes, "Custom Axes..."},
    {"PlotMsg_InvalidEditorClass", &PlotMsg_InvalidEditorClass, "%s: Invalid Editor Class: %s"},
    {"PlotMsg_MissingEditorClass", &PlotMsg_MissingEditorClass, "%s: has no Editor Dialog"},
    {"PlotMsg_GalleryArrow", &PlotMsg_GalleryArrow, "Arrow"},
    {"PlotMsg_ExpFinish", &PlotMsg_ExpFinish, "&Finish"},
    {"PlotMsg_ExpNext", &PlotMsg_ExpNext, "&Next >"},
    {"PlotMsg_GalleryGantt", &PlotMsg_GalleryGantt, "Gantt"},
    {"PlotMsg_GanttSample1", &PlotMsg_GanttSample1, "Design"},
    {"PlotMsg_GanttSample2", &PlotMsg_GanttSample2, "Prototyping"},
    {"PlotMsg_GanttSample3", &PlotMsg_GanttSample3, "Development"},
    {"PlotMsg_GanttSample4", &PlotMsg_GanttSample4, "Sales"},
    {"PlotMsg_GanttSample5", &PlotMsg_GanttSample5, "Marketing"},
    {"PlotMsg_GanttSample6", &PlotMsg_GanttSample6, "Testing"},
    {"PlotMsg_GanttSample7", &PlotMsg_GanttSample7, "Manufacture"},
    {"PlotMsg_GanttSample8", &PlotMsg_GanttSample8, "Debugging"},
    {"PlotMsg_GanttSample9", &PlotMsg_GanttSample9, "New Version"},
    {"PlotMsg_GanttSample10", &PlotMsg_GanttSample10, "Banking"},
    {"PlotMsg_ChangeSeriesTitle", &PlotMsg_ChangeSeriesTitle, "Change Series Title"},
    {"PlotMsg_NewSeriesTitle", &PlotMsg_NewSeriesTitle, "New Series Title:"},
    {"PlotMsg_DateTime", &PlotMsg_DateTime, "DateTime"},
    {"PlotMsg_TopAxis", &PlotMsg_TopAxis, "Top Axis"},
    {"PlotMsg_BottomAxis", &PlotMsg_BottomAxis, "Bottom Axis"},
    {"PlotMsg_LeftAxis", &PlotMsg_LeftAxis, "Left Axis"},
    {"PlotMsg_RightAxis", &PlotMsg_RightAxis, "Right Axis"},
    {"PlotMsg_SureToDelete", &PlotMsg_SureToDelete, "Delete %s ?"},
    {"PlotMsg_DateTimeFormat", &PlotMsg_DateTimeFormat, "DateTime For&mat:"},
    {"PlotMsg_Default", &PlotMsg_Default, "Default"},
    {"PlotMsg_ValuesFormat", &PlotMsg_ValuesFormat, "Values For&mat:"},
    {"PlotMsg_Maximum", &PlotMsg_Maximum, "Maximum"},
    {"PlotMsg_Minimum", &PlotMsg_Minimum, "Minimum"},
    {"PlotMsg_DesiredIncrement", &PlotMsg_DesiredIncrement, "Desired %s Increment"},
    {"PlotMsg_IncorrectMaxMinValue", &PlotMsg_IncorrectMaxMinValue, "Incorrect value. Reason: %s"},
    {"PlotMsg_EnterDateTime", &PlotMsg_EnterDateTime, "Enter [Number of Days] [hh:mm:ss]"},
    {"PlotMsg_SureToApply", &PlotMsg_SureToApply, "Apply Changes ?"},
    {"PlotMsg_SelectedSeries", &PlotMsg_SelectedSeries, "(Selected Series)"},
    {"PlotMsg_RefreshData", &PlotMsg_RefreshData, "&Refresh Data"},
    {"PlotMsg_DefaultFontSize", &PlotMsg_DefaultFontSize, "8"},
    {"PlotMsg_DefaultEditorSize", &PlotMsg_DefaultEditorSize, "414"},
    {"PlotMsg_DefaultEditorHeight", &PlotMsg_DefaultEditorHeight, "347"},
    {"PlotMsg_FunctionAdd", &PlotMsg_FunctionAdd, "Add"},
    {"PlotMsg_FunctionSubtract", &PlotMsg_FunctionSubtract, "Subtract"},
    {"PlotMsg_FunctionMultiply", &PlotMsg_FunctionMultiply, "Multiply"},
    {"PlotMsg_FunctionDivide", &PlotMsg_FunctionDivide, "Divide"},
    {"PlotMsg_FunctionHigh", &PlotMsg_FunctionHigh, "High"},
    {"PlotMsg_FunctionLow", &PlotMsg_FunctionLow, "Low"},
    {"PlotMsg_FunctionAverage", &PlotMsg_FunctionAverage, "Average"},
    {"PlotMsg_GalleryShape", &PlotMsg_GalleryShape, "Shape"},
    {"PlotMsg_GalleryBubble", &PlotMsg_GalleryBubble, "Bubble"},
    {"PlotMsg_FunctionNone", &PlotMsg_FunctionNone, "Copy"},
    {"PlotMsg_None", &PlotMsg_None, "(none)"},
    {"PlotMsg_PrivateDeclarations", &PlotMsg_PrivateDeclarations, "{ Private declarations }"},
    {"PlotMsg_PublicDeclarations", &PlotMsg_PublicDeclarations, "{ Public declarations }"},
    {"PlotMsg_DefaultFontName", &PlotMsg_DefaultFontName, "Arial"},
    {"PlotMsg_CheckPointerSize", &PlotMsg_CheckPointerSize,
     "Pointer size must be greater than zero"},
    {"PlotMsg_About", &PlotMsg_About, "Abo&ut PlotChart..."},
    {"tcAdditional", &tcAdditional, "Additional"},
    {"tcDControls", &tcDControls, "Data Controls"},
    {"tcQReport", &tcQReport, "QReport"},
    {"PlotMsg_DataSet", &PlotMsg_DataSet, "Dataset"},
    {"PlotMsg_AskDataSet", &PlotMsg_AskDataSet, "&Dataset:"},
    {"PlotMsg_SingleRecord", &PlotMsg_SingleRecord, "Single Record"},
    {"PlotMsg_AskDataSource", &PlotMsg_AskDataSource, "&DataSource:"},
    {"PlotMsg_Summary", &PlotMsg_Summary, "Summary"},
    {"PlotMsg_FunctionPeriod", &PlotMsg_FunctionPeriod, "Function Period should be >= 0"},
    {"PlotMsg_WizardTab", &PlotMsg_WizardTab, "Business"},
    {"PlotMsg_PlotChartWizard", &PlotMsg_PlotChartWizard, "PlotChart Wizard"},
    {"PlotMsg_ClearImage", &PlotMsg_ClearImage, "Clea&r"},
    {"PlotMsg_BrowseImage", &PlotMsg_BrowseImage, "B&rowse..."},
    {"PlotMsg_WizardSureToClose", &PlotMsg_WizardSureToClose,
     "Are you sure that you want to close the PlotChart Wizard dialog?"},
    {"PlotMsg_FieldNotFound", &PlotMsg_FieldNotFound, "Field %s does not exist"},
    {"PlotMsg_DepthAxis", &PlotMsg_DepthAxis, "Depth Right"},
    {"PlotMsg_PieOther", &PlotMsg_PieOther, "Other"},
    {"PlotMsg_ShapeGallery1", &PlotMsg_ShapeGallery1, "abc"},
    {"PlotMsg_ShapeGallery2", &PlotMsg_ShapeGallery2, "123"},
    {"PlotMsg_ValuesX", &PlotMsg_ValuesX, "X"},
    {"PlotMsg_ValuesY", &PlotMsg_ValuesY, "Y"},
    {"PlotMsg_ValuesPie", &PlotMsg_ValuesPie, "Pie"},
    {"PlotMsg_ValuesBar", &PlotMsg_ValuesBar, "Bar"},
    {"PlotMsg_ValuesAngle", &PlotMsg_ValuesAngle, "Angle"},
    {"PlotMsg_ValuesGanttStart", &PlotMsg_ValuesGanttStart, "Start"},
    {"PlotMsg_ValuesGanttEnd", &PlotMsg_ValuesGanttEnd, "End"},
    {"PlotMsg_ValuesGanttNextTask", &PlotMsg_ValuesGanttNextTask, "NextTask"},
    {"PlotMsg_ValuesBubbleRadius", &PlotMsg_ValuesBubbleRadius, "Radius"},
    {"PlotMsg_ValuesArrowEndX", &PlotMsg_ValuesArrowEndX, "EndX"},
    {"PlotMsg_ValuesArrowEndY", &PlotMsg_ValuesArrowEndY, "EndY"},
    {"PlotMsg_Legend", &PlotMsg_Legend, "Legend"},
    {"PlotMsg_Title", &PlotMsg_Title, "Title"},
    {"PlotMsg_Foot", &PlotMsg_Foot, "Footer"},
    {"PlotMsg_Period", &PlotMsg_Period, "Period"},
    {"PlotMsg_PeriodRange", &PlotMsg_PeriodRange, "Period range"},
    {"PlotMsg_CalcPeriod", &PlotMsg_CalcPeriod, "Calculate %s every:"},
    {"PlotMsg_SmallDotsPen", &PlotMsg_SmallDotsPen, "Small Dots"},
    {"PlotMsg_InvalidPlotFile", &PlotMsg_InvalidPlotFile, "Invalid Chart in *.plc file"},
    {"PlotMsg_WrongPlotFileFormat", &PlotMsg_WrongPlotFileFormat, "Wrong *.plc file format"},
    {"PlotMsg_EmptyPlotFile", &PlotMsg_EmptyPlotFile, "Empty *.plc file"},
    {"PlotMsg_ChartAxesCategoryName", &PlotMsg_ChartAxesCategoryName, "Chart Axes"},
    {"PlotMsg_ChartAxesCategoryDesc", &PlotMsg_ChartAxesCategoryDesc,
     "Chart Axes properties and events"},
    {"PlotMsg_ChartWallsCategoryName", &PlotMsg_ChartWallsCategoryName, "Chart Walls"},
    {"PlotMsg_ChartWallsCategoryDesc", &PlotMsg_ChartWallsCategoryDesc,
     "Chart Walls properties and events"},
    {"PlotMsg_ChartTitlesCategoryName", &PlotMsg_ChartTitlesCategoryName, "Chart Titles"},
    {"PlotMsg_ChartTitlesCategoryDesc", &PlotMsg_ChartTitlesCategoryDesc,
     "Chart Titles properties and events"},
    {"PlotMsg_Chart3DCategoryName", &PlotMsg_Chart3DCategoryName, "Chart 3D"},
    {"PlotMsg_Chart3DCategoryDesc", &PlotMsg_Chart3DCategoryDesc, "Chart 3D properties and events"},
    {"PlotMsg_CustomAxesEditor", &PlotMsg_CustomAxesEditor, "Custom "},
    {"PlotMsg_Series", &PlotMsg_Series, "Series"},
    {"PlotMsg_SeriesList", &PlotMsg_SeriesList, "Series List..."},
    {"PlotMsg_PageOfPages", &PlotMsg_PageOfPages, "Page %d of %d"},
    {"PlotMsg_FileSize", &PlotMsg_FileSize, "%d bytes"},
    {"PlotMsg_First", &PlotMsg_First, "First"},
    {"PlotMsg_Prior", &PlotMsg_Prior, "Prior"},
    {"PlotMsg_Next", &PlotMsg_Next, "Next"},
    {"PlotMsg_Last", &PlotMsg_Last, "Last"},
    {"PlotMsg_Insert", &PlotMsg_Insert, "Insert"},
    {"PlotMsg_Delete", &PlotMsg_Delete, "Delete"},
    {"PlotMsg_Edit", &PlotMsg_Edit, "Edit"},
    {"PlotMsg_Post", &PlotMsg_Post, "Post"},
    {"PlotMsg_Cancel", &PlotMsg_Cancel, "Cancel"},
    {"PlotMsg_All", &PlotMsg_All, "(all)"},
    {"PlotMsg_Index", &PlotMsg_Index, "Index"},
    {"PlotMsg_Text", &PlotMsg_Text, "Text"},
    {"PlotMsg_AsBMP", &PlotMsg_AsBMP, "as &Bitmap"},
    {"PlotMsg_BMPFilter", &PlotMsg_BMPFilter, "Bitmaps (*.bmp)|*.bmp"},
    {"PlotMsg_AsEMF", &PlotMsg_AsEMF, "as &Metafile"},
    {"PlotMsg_EMFFilter", &PlotMsg_EMFFilter,
     "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf"},
    {"PlotMsg_ExportPanelNotSet", &PlotMsg_ExportPanelNotSet,
     "Panel property is not set in Export format"},
    {"PlotMsg_Normal", &PlotMsg_Normal, "Normal"},
    {"PlotMsg_NoBorder", &PlotMsg_NoBorder, "No Border"},
    {"PlotMsg_Dotted", &PlotMsg_Dotted, "Dotted"},
    {"PlotMsg_Colors", &PlotMsg_Colors, "Colors"},
    {"PlotMsg_Filled", &PlotMsg_Filled, "Filled"},
    {"PlotMsg_Marks", &PlotMsg_Marks, "Marks"},
    {"PlotMsg_Stairs", &PlotMsg_Stairs, "Stairs"},
    {"PlotMsg_Points", &PlotMsg_Points, "Points"},
    {"PlotMsg_Height", &PlotMsg_Height, "Height"},
    {"PlotMsg_Hollow", &PlotMsg_Hollow, "Hollow"},
    {"PlotMsg_Point2D", &PlotMsg_Point2D, "Point 2D"},
    {"PlotMsg_Triangle", &PlotMsg_Triangle, "Triangle"},
    {"PlotMsg_Star", &PlotMsg_Star, "Star"},
    {"PlotMsg_Circle", &PlotMsg_Circle, "Circle"},
    {"PlotMsg_DownTri", &PlotMsg_DownTri, "Down Tri."},
    {"PlotMsg_Cross", &PlotMsg_Cross, "Cross"},
    {"PlotMsg_Diamond", &PlotMsg_Diamond, "Diamond"},
    {"PlotMsg_NoLines", &PlotMsg_NoLines, "No Lines"},
    {"PlotMsg_Stack100", &PlotMsg_Stack100, "Stack 100%"},
    {"PlotMsg_Pyramid", &PlotMsg_Pyramid, "Pyramid"},
    {"PlotMsg_Ellipse", &PlotMsg_Ellipse, "Ellipse"},
    {"PlotMsg_InvPyramid", &PlotMsg_InvPyramid, "Inv. Pyramid"},
    {"PlotMsg_Sides", &PlotMsg_Sides, "Sides"},
    {"PlotMsg_SideAll", &PlotMsg_SideAll, "Side All"},
    {"PlotMsg_Patterns", &PlotMsg_Patterns, "Patterns"},
    {"PlotMsg_Exploded", &PlotMsg_Exploded, "Exploded"},
    {"PlotMsg_Shadow", &PlotMsg_Shadow, "Shadow"},
    {"PlotMsg_SemiPie", &PlotMsg_SemiPie, "Semi Pie"},
    {"PlotMsg_Rectangle", &PlotMsg_Rectangle, "Rectangle"},
    {"PlotMsg_VertLine", &PlotMsg_VertLine, "Vert.Line"},
    {"PlotMsg_HorizLine", &PlotMsg_HorizLine, "Horiz.Line"},
    {"PlotMsg_Line", &PlotMsg_Line, "Line"},
    {"PlotMsg_Cube", &PlotMsg_Cube, "Cube"},
    {"PlotMsg_DiagCross", &PlotMsg_DiagCross, "Diag.Cross"},
    {"PlotMsg_CanNotFindTempPath", &PlotMsg_CanNotFindTempPath, "Can not find Temp folder"},
    {"PlotMsg_CanNotCreateTempChart", &PlotMsg_CanNotCreateTempChart, "Can not create Temp file"},
    {"PlotMsg_CanNotEmailChart", &PlotMsg_CanNotEmailChart,
     "Can not email PlotChart. Mapi Error: %d"},
    {"PlotMsg_SeriesDelete", &PlotMsg_SeriesDelete,
     "Series Delete: ValueIndex %d out of bounds (0 to %d)."},
    {"PlotMsg_NoSeriesSelected", &PlotMsg_NoSeriesSelected, "No Series selected"},
    {"PlotMsg_CannotLoadChartFromURL", &PlotMsg_CannotLoadChartFromURL,
     "Error code: %d downloading Chart from URL: %s"},
    {"PlotMsg_CannotLoadSeriesDataFromURL", &PlotMsg_CannotLoadSeriesDataFromURL,
     "Error code: %d downloading Series data from URL: %s"},
    {"PlotMsg_AsJPEG", &PlotMsg_AsJPEG, "as &JPEG"},
    {"PlotMsg_JPEGFilter", &PlotMsg_JPEGFilter, "JPEG files (*.jpg)|*.jpg"},
    {"PlotMsg_AsGIF", &PlotMsg_AsGIF, "as &GIF"},
    {"PlotMsg_GIFFilter", &PlotMsg_GIFFilter, "GIF files (*.gif)|*.gif"},
    {"PlotMsg_AsPNG", &PlotMsg_AsPNG, "as &PNG"},
    {"PlotMsg_PNGFilter", &PlotMsg_PNGFilter, "PNG files (*.png)|*.png"},
    {"PlotMsg_AsPCX", &PlotMsg_AsPCX, "as PC&X"},
    {"PlotMsg_PCXFilter", &PlotMsg_PCXFilter, "PCX files (*.pcx)|*.pcx"},
    {"PlotMsg_AsVML", &PlotMsg_AsVML, "as &VML (HTM)"},
    {"PlotMsg_VMLFilter", &PlotMsg_VMLFilter, "VML files (*.htm)|*.htm"},
    {"PlotMsg_AskLanguage", &PlotMsg_AskLanguage, "&Language..."},
    {"PlotMsg_TextFile", &PlotMsg_TextFile, "Text File"},
    {"PlotMsg_Gradient", &PlotMsg_Gradient, "Gradient"},
    {"PlotMsg_WantToSave", &PlotMsg_WantToSave, "Do you want to save %s?"},
    {"PlotMsg_NativeFilter", &PlotMsg_NativeFilter, "PlotChart files"},
    {"PlotMsg_Property", &PlotMsg_Property, "Property"},
    {"PlotMsg_Value", &PlotMsg_Value, "Value"},
    {"PlotMsg_Yes", &PlotMsg_Yes, "Yes"},
    {"PlotMsg_No", &PlotMsg_No, "No"},
    {"PlotMsg_Image", &PlotMsg_Image, "(image)"},
    {"PlotMsg_FunctionCustom", &PlotMsg_FunctionCustom, "y = f(x)"},
    {"PlotMsg_AsPDF", &PlotMsg_AsPDF, "as PD&F"},
    {"PlotMsg_PDFFilter", &PlotMsg_PDFFilter, "PDF files (*.pdf)|*.pdf"},
    {"PlotMsg_AsPS", &PlotMsg_AsPS, "as PostScript"},
    {"PlotMsg_PSFilter", &PlotMsg_PSFilter, "PostScript files (*.eps)|*.eps"},
    {"PlotMsg_GalleryHorizArea", &PlotMsg_GalleryHorizArea, "Horizontal\nArea"},
    {"PlotMsg_SelfStack", &PlotMsg_SelfStack, "Self Stacked"},
    {"PlotMsg_DarkPen", &PlotMsg_DarkPen, "Dark Border"},
    {"PlotMsg_SelectFolder", &PlotMsg_SelectFolder, "Select folder with database"},
    {"PlotMsg_BDEAlias", &PlotMsg_BDEAlias, "&Alias:"},
    {"PlotMsg_ADOConnection", &PlotMsg_ADOConnection, "&Connection:"},
    {"PlotMsg_Apply", &PlotMsg_Apply, "&Apply"},
    {"PlotMsg_AddNewGroup", &PlotMsg_AddNewGroup, "Add new group"},
    {"PlotMsg_ChangeGroupName", &PlotMsg_ChangeGroupName, "Change group name"},
    {"PlotMsg_GroupName", &PlotMsg_GroupName, "Group name:"},
    {"PlotMsg_FunctionMedian", &PlotMsg_FunctionMedian, "Median"},
    {"PlotMsg_FunctionMode", &PlotMsg_FunctionMode, "Mode"},
    {"PlotMsg_Options", &PlotMsg_Options, "Options"},
    {"PlotMsg_DepthTopAxis", &PlotMsg_DepthTopAxis, "Depth Top"},
    {"PlotMsg_View2D", &PlotMsg_View2D, "2D"},
    {"PlotMsg_Outline", &PlotMsg_Outline, "Outline"},
    {"PlotMsg_TextFilter1", &PlotMsg_TextFilter1, "Text files (*.txt)|*.txt"},
    {"PlotMsg_TextFilter2", &PlotMsg_TextFilter2, "Comma separated (*.csv)|*.csv"},
    {"PlotMsg_TextFilter3", &PlotMsg_TextFilter3, "Tab separated (*.tsv)|*.tsv"},
    {"PlotMsg_TextFilter4", &PlotMsg_TextFilter4, "Space separated (*.txt)|*.txt"},
    {"PlotMsg_TextFilter5", &PlotMsg_TextFilter5, "All files (*.*)|*.*"},
    {"PlotMsg_XMLFilter", &PlotMsg_XMLFilter, "XML files (*.xml)|*.xml"},
    {"PlotMsg_HTMLFilter", &PlotMsg_HTMLFilter, "HTML files (*.htm)|*.htm"},
    {"PlotMsg_ExcelFilter", &PlotMsg_ExcelFilter, "Excel files (*.xls)|*.xls"},
    {"PlotMsg_ViewOrthoRight", &PlotMsg_ViewOrthoRight, "Orthogonal Right"},
    {"PlotMsg_ViewOrthoLeft", &PlotMsg_ViewOrthoLeft, "Orthogonal Left"},
    {"PlotMsg_View3DFront", &PlotMsg_View3DFront, "3D Front"},
    {"PlotMsg_View3DRight", &PlotMsg_View3DRight, "3D Right"},
    {"PlotMsg_View3DLeft", &PlotMsg_View3DLeft, "3D Left"},
    {"PlotMsg_AsSVG", &PlotMsg_AsSVG, "as &SVG"},
    {"PlotMsg_SVGFilter", &PlotMsg_SVGFilter, "SVG files (*.svg)|*.svg"},
    {"PlotMsg_SubTitle", &PlotMsg_SubTitle, "SubTitle"},
    {"PlotMsg_SubFoot", &PlotMsg_SubFoot, "SubFoot"},
    {"PlotMsg_FunctionSubset", &PlotMsg_FunctionSubset, "Subset"},
    {"PlotMsg_Hexagon", &PlotMsg_Hexagon, "Hexagon"},
    {"PlotMsg_AntiAlias", &PlotMsg_AntiAlias, "Antialias"},
    {"PlotMsg_Percent", &PlotMsg_Percent, "Percent"},
    {"PlotMsg_Smooth", &PlotMsg_Smooth, "Smooth"},
    {"PlotMsg_Blur", &PlotMsg_Blur, "Blur"},
    {"PlotMsg_Width", &PlotMsg_Width, "Width"},
    {"PlotMsg_Resize", &PlotMsg_Resize, "Resize"},
    {"PlotMsg_Left", &PlotMsg_Left, "Left"},
    {"PlotMsg_Top", &PlotMsg_Top, "Top"},
    {"PlotMsg_Crop", &PlotMsg_Crop, "Crop"},
    {"PlotMsg_Invert", &PlotMsg_Invert, "Invert"},
    {"PlotMsg_GrayScale", &PlotMsg_GrayScale, "Gray scale"},
    {"PlotMsg_Mosaic", &PlotMsg_Mosaic, "Mosaic"},
    {"PlotMsg_Flip", &PlotMsg_Flip, "Flip"},
    {"PlotMsg_Reverse", &PlotMsg_Reverse, "Reverse"},
    {"PlotMsg_Brightness", &PlotMsg_Brightness, "Brightness"},
    {"PlotMsg_Color", &PlotMsg_Color, "Color"},
    {"PlotMsg_HueLumSat", &PlotMsg_HueLumSat, "Hue,Lum,Sat"},
    {"PlotMsg_Sharpen", &PlotMsg_Sharpen, "Sharpen"},
    {"PlotMsg_GammaCorrection", &PlotMsg_GammaCorrection, "Gamma correction"},
    {"PlotMsg_Emboss", &PlotMsg_Emboss, "Emboss"},
    {"PlotMsg_Contrast", &PlotMsg_Contrast, "Contrast"},
    {"PlotMsg_Rotate", &PlotMsg_Rotate, "Rotate"},
    {"PlotMsg_Back", &PlotMsg_Back, "Back"},
    {"PlotMsg_Autosize", &PlotMsg_Autosize, "Autosize"},
    {"PlotMsg_Mirror", &PlotMsg_Mirror, "Mirror"},
    {"PlotMsg_Columns", &PlotMsg_Columns, "Columns"},
    {"PlotMsg_Rows", &PlotMsg_Rows, "Rows"},
    {"PlotMsg_Tile", &PlotMsg_Tile, "Tile"},
    {"PlotMsg_Bevel", &PlotMsg_Bevel, "Bevel"},
    {"PlotMsg_Zoom", &PlotMsg_Zoom, "Zoom"},
    {"PlotMsg_ThemeDefault", &PlotMsg_ThemeDefault, "Default"},
    {"PlotMsg_ThemePlotChart", &PlotMsg_ThemePlotChart, "PlotChart"},
    {"PlotMsg_ThemeExcel", &PlotMsg_ThemeExcel, "Excel"},
    {"PlotMsg_ThemeVictorian", &PlotMsg_ThemeVictorian, "Victorian"},
    {"PlotMsg_ThemePastels", &PlotMsg_ThemePastels, "Pastels"},
    {"PlotMsg_ThemeSolid", &PlotMsg_ThemeSolid, "Solid"},
    {"PlotMsg_ThemeClassic", &PlotMsg_ThemeClassic, "Classic"},
    {"PlotMsg_ThemeWeb", &PlotMsg_ThemeWeb, "Web"},
    {"PlotMsg_ThemeModern", &PlotMsg_ThemeModern, "Modern"},
    {"PlotMsg_ThemeRainbow", &PlotMsg_ThemeRainbow, "Rainbow"},
    {"PlotMsg_ThemeWinXP", &PlotMsg_ThemeWinXP, "Win. XP"},
    {"PlotMsg_ThemeMacOS", &PlotMsg_ThemeMacOS, "Mac OS"},
    {"PlotMsg_ThemeWinVista", &PlotMsg_ThemeWinVista, "Win. Vista"},
    {"PlotMsg_ThemeGrayScale", &PlotMsg_ThemeGrayScale, "Gray scale"},
    {"PlotMsg_ThemeOpera", &PlotMsg_ThemeOpera, "Opera"},
    {"PlotMsg_ThemeWarm", &PlotMsg_ThemeWarm, "Warm"},
    {"PlotMsg_ThemeCool", &PlotMsg_ThemeCool, "Cool"},
    {"PlotMsg_MenuFilters", &PlotMsg_MenuFilters, "Filters"},
    {"PlotMsg_CrossTab", &PlotMsg_CrossTab, "CrossTab"},
    {"PlotMsg_DBSumEditCaption", &PlotMsg_DBSumEditCaption, "Database Chart"},
    {"PlotMsg_AsFlex", &PlotMsg_AsFlex, "as &Flex (Flash)"},
    {"PlotMsg_FlexFilter", &PlotMsg_FlexFilter, "Flex files (*.swf)|*.swf"},
    {"PlotMsg_AsXAML", &PlotMsg_AsXAML, "as &XAML"},
    {"PlotMsg_XAMLFilter", &PlotMsg_XAMLFilter, "XAML files (*.xaml)|*.xaml"},
    {"PlotMsg_SelectTmpFolder", &PlotMsg_SelectTmpFolder, "Select temporary folder"},
    {"PlotMsg_PathAdobeFlexCompiler", &PlotMsg_PathAdobeFlexCompiler, "Path to the Flex compiler"},
    {"PlotPolarDegreeSymbol", &PlotPolarDegreeSymbol, "\u00B0"},
    {"PlotMsg_NewChart", &PlotMsg_NewChart, "New Chart"},
    {"PlotMsg_RenameChart", &PlotMsg_RenameChart, "Rename Chart"},
    {"PlotMsg_ChartName", &PlotMsg_ChartName, "Chart name:"},
    {"PlotMsg_SelectTextFile", &PlotMsg_SelectTextFile, "Select text file"},
    {"PlotMsg_SaveTextFile", &PlotMsg_SaveTextFile, "Save text file"},
    {"PlotMsg_RecordVideo", &PlotMsg_RecordVideo, "Record Video..."},
    {"PlotMsg_ChangeToolName", &PlotMsg_ChangeToolName, "Change Tool name"},
    {"PlotMsg_NewToolName", &PlotMsg_NewToolName, "New Tool name:"},
    {"PlotMsg_Change", &PlotMsg_Change, "Change"},
    {"PlotMsg_GalleryTernary", &PlotMsg_GalleryTernary, "Ternary"},
    {"PlotMsg_ValuesWeighting", &PlotMsg_ValuesWeighting, "Weight"},
    {"PlotMsg_DPI", &PlotMsg_DPI, "DPI"},
    {"PlotMsg_DPIIdentifier", &PlotMsg_DPIIdentifier, "dpi"},
    {"PlotMsg_ThemeBlack", &PlotMsg_ThemeBlack, "BlackIsBack"},
    {"PlotMsg_ThemeSpeed", &PlotMsg_ThemeSpeed, "Speed"},
    {"PlotMsg_TernaryMarkRadius", &PlotMsg_TernaryMarkRadius, "Radius"},
    {"PlotMsg_TernaryMarkWeight", &PlotMsg_TernaryMarkWeight, "Weight"},
    {"PlotMsg_ChangeAnimationName", &PlotMsg_ChangeAnimationName, "Change Animation name"},
    {"PlotMsg_NewAnimationName", &PlotMsg_NewAnimationName, "New Animation name:"},
    {"PlotMsg_StraightAll", &PlotMsg_StraightAll, "Straight All"},
    {"PlotMsg_ExpandAnimation", &PlotMsg_ExpandAnimation, "Expand"},
    {"PlotMsg_ExpandAnimationDesc", &PlotMsg_ExpandAnimationDesc,
     "Expands series points from the centre"},
    {"PlotMsg_FunctionSmooth", &PlotMsg_FunctionSmooth, "Smoothing"},
    {"PlotMsg_LegendTitle", &PlotMsg_LegendTitle, "Legend Title"},
    {"PlotMsg_RGB", &PlotMsg_RGB, "RGB"},
    {"PlotMsg_HLS", &PlotMsg_HLS, "HLS"},
    {"PlotMsg_Search", &PlotMsg_Search, "Search"},
    {"PlotMsg_GalleryPointError", &PlotMsg_GalleryPointError, "Error Point"},
    {"PlotMsg_GalleryPoint3DError", &PlotMsg_GalleryPoint3DError, "Error Point 3D"},
    {"PlotMsg_EquiVolumeVolValues", &PlotMsg_EquiVolumeVolValues, "Volume"},
    {"PlotMsg_JScriptNonSupportMsg", &PlotMsg_JScriptNonSupportMsg,
     "Your browser does not run scripts.\nPlease allow scripts for this page to see the chart."},
    {"PlotMsg_AsJScript", &PlotMsg_AsJScript, "as &JavaScript"},
    {"PlotMsg_JScriptFilter", &PlotMsg_JScriptFilter, "JavaScript files (*.htm)|*.htm"},
    {"PlotMsg_Metro", &PlotMsg_Metro, "Metro"},
    {"PlotMsg_HTML5Canvas", &PlotMsg_HTML5Canvas, "as HTML&5 Canvas"},
    {"PlotMsg_HTML5CanvasFilter", &PlotMsg_HTML5CanvasFilter, "HTML5 files (*.htm)|*.htm"},
    {"PlotMsg_iOSPalette", &PlotMsg_iOSPalette, "iOS"},
    {"PlotMsg_ServerError", &PlotMsg_ServerError, "SERVER ERROR"},
    {"PlotMsg_ServerCaption", &PlotMsg_ServerCaption, "Thanks for Your Help"},
    {"PlotMsg_ExceptionSend", &PlotMsg_ExceptionSend, "&Send"},
    {"PlotMsg_JSONFilter", &PlotMsg_JSONFilter, "JSON files (*.json)|*.json"},
    {"PlotMsg_ODSFilter", &PlotMsg_ODSFilter, "OpenDocument spreadsheets (*.ods)|*.ods"},
    {"PlotMsg_Item", &PlotMsg_Item, "Item"},
    {"PlotMsg_AndroidPalette", &PlotMsg_AndroidPalette, "Android"},
    {"PlotMsg_Concentric", &PlotMsg_Concentric, "Concentric"},
    {"PlotMsg_Animate", &PlotMsg_Animate, "Animate"},
    {"PlotMsg_Stop", &PlotMsg_Stop, "Stop"},
    {"PlotMsg_Animation", &PlotMsg_Animation, "Animation"},
    {"PlotMsg_RandomPoints", &PlotMsg_RandomPoints, "Random points"},
    {"PlotMsg_FunctionPareto", &PlotMsg_FunctionPareto, "Pareto"},
    {"PlotMsg_FunctionCentroid", &PlotMsg_FunctionCentroid, "Centroid"},
    {"PlotMsg_GalleryDonut", &PlotMsg_GalleryDonut, "Donut"},
    {"PlotMsg_Data", &PlotMsg_Data, "Data"},
    {"PlotMsg_LineAnimation", &PlotMsg_LineAnimation, "Line animation"},
    {"PlotMsg_SeriesTransition", &PlotMsg_SeriesTransition, "Series transition"},
    {"PlotMsg_SeriesAnimTool", &PlotMsg_SeriesAnimTool, "Series Animation"},
    {"PlotMsg_SeriesAnimationDesc", &PlotMsg_SeriesAnimationDesc,
     "Animates the points of a series"},
    {"PlotMsg_ColorReplacer", &PlotMsg_ColorReplacer, "Color Replacer"},
    {"PlotMsg_Equalize", &PlotMsg_Equalize, "Equalize"},
    {"PlotMsg_Sobel", &PlotMsg_Sobel, "Sobel"},
    {"PlotMsg_Sepia", &PlotMsg_Sepia, "Sepia"},
    {"PlotMsg_LookoutPalette", &PlotMsg_LookoutPalette, "Lookout"},
    {"PlotMsg_SeawashPalette", &PlotMsg_SeawashPalette, "Seawash"},
    {"PlotMsg_TemplateStackedBars", &PlotMsg_TemplateStackedBars, "Stacked Bars"},
    {"PlotMsg_TemplateLineandPoint", &PlotMsg_TemplateLineandPoint, "Line and Point"},
    {"PlotMsg_TemplateConcentricDonuts", &PlotMsg_TemplateConcentricDonuts, "Concentric Donuts"},
    {"PlotMsg_ExcelEmptyFile", &PlotMsg_ExcelEmptyFile, "The Excel file is empty"},
    {"PlotMsg_ExcelFile", &PlotMsg_ExcelFile, "Excel file"},
    {"PlotMsg_ExcelSheetEmpty", &PlotMsg_ExcelSheetEmpty, "The sheet %s is empty"},
    {"PlotMsg_ExcelRangeMissing", &PlotMsg_ExcelRangeMissing, "The range %s is missing"},
    {"PlotMsg_ActivityPalette", &PlotMsg_ActivityPalette, "Activity"},
    {"PlotMsg_GalleryActivityGauge", &PlotMsg_GalleryActivityGauge, "Activity Gauge"},
    {"PlotMsg_GalleryEqualizerSeries", &PlotMsg_GalleryEqualizerSeries, "Equalizer"},
};

// The English value with each "\n" as NewLine.
std::string English(const char* Text) {
  std::string text;
  // Stops at the terminating zero, so an empty value gives an empty text. The pointer is read
  // before any test, so it must not be null.
  for (const char* c = Text; *c; ++c) {
    // With NewLine holding one carriage return, "%s\nof %s" becomes 8 characters, as many as
    // before. Since NewLine is a string, a two-character separator would work as well and give 9.
    if (*c == '\n')
      text += NewLine;
    else
      text += *c;
  }
  return text;
}

}  // namespace

// The count comes from the array itself, so a new row is included without further change. The cast
// to int makes it comparable with the signed Index of the two functions below.
int PlotMsgCount() { return int(std::size(kTable)); }

// Gives the address of the global itself, not a copy, so writing through it changes the text for
// all users of that variable. Valid indexes run from 0 to PlotMsgCount() - 1; -1 or the count
// itself gives null, and the range test comes before the table is touched.
std::string* PlotMsgAt(int Index) {
  return Index >= 0 && Index < PlotMsgCount() ? kTable[Index].Text : nullptr;
}

// Follows the same index and range rule as PlotMsgAt, so calling both with one index yields a
// matching name and variable. A translation loader can compare the name and then write through the
// other pointer.
const char* PlotMsgName(int Index) {
  return Index >= 0 && Index < PlotMsgCount() ? kTable[Index].Name : nullptr;
}

// Overwrites every text in the table, so a translation applied earlier is lost and has to be
// applied again afterwards. Repeating the call gives the same result as long as NewLine hasn't
// changed.
void PlotSetConstants() {
  // Assignment replaces the contents but keeps the string objects, so pointers obtained from
  // PlotMsgAt stay valid. A c_str() pointer taken from a text before this call may not.
  for (const Entry& e : kTable) *e.Text = English(e.English);
}

// Must run before the texts are used, because they are empty until then. It can also be called
// again after PlotConstFinalize to fill them anew.
void PlotConstInitialize() {
  // The arguments are a count and a character, so this stores exactly one carriage return. It has
  // to come before PlotSetConstants, which copies the separator into the texts; changing NewLine
  // later doesn't alter texts already built.
  NewLine.assign(1, '\r');
  PlotSetConstants();
}

// Empties the texts without destroying them, so variables and table pointers remain usable but
// read as empty. The language lists and flags keep their values.
void PlotConstFinalize() {
  for (const Entry& e : kTable) e.Text->clear();
  // With the separator gone, PlotSetConstants alone would join the two-line texts; refilling them
  // has to go through PlotConstInitialize.
  NewLine.clear();
}
