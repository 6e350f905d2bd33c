object WaterfallForm1: TWaterfallForm1
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Waterfall Display 1'
  ClientHeight = 402
  ClientWidth = 648
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
