object TimeLineForm2: TTimeLineForm2
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Scope 2'
  ClientHeight = 434
  ClientWidth = 740
  Color = clBtnFace
  Position = poDesktopCenter
  Visible = False
end
